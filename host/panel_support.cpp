#include "panel_support.h"

#include "platform/values/vb.h"

#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <exception>

namespace garavio::host {

gv::Value fieldValue(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        return {};
    }
    bool ok = false;
    const qint32 whole = text.toInt(&ok);
    if (ok) {
        return whole;
    }
    const double number = text.toDouble(&ok);
    if (ok) {
        return number;
    }
    if (gv::vb::isDate(text)) {
        return gv::value(gv::vb::cdate(text));
    }
    return text;
}

QString shownValue(const gv::Value& value) {
    if (!value.isValid()) {
        return QStringLiteral("(Empty)");
    }
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (value.typeId() == QMetaType::QString) {
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList items;
        for (const QVariant& item : value.toList()) {
            items << shownValue(item);
        }
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return gv::vb::cstr(value);
}

Columns twoColumns(QDialog* panel) {
    auto* row = new QHBoxLayout(panel);
    Columns columns{new QVBoxLayout, new QVBoxLayout};
    row->addLayout(columns.left);
    row->addLayout(columns.right);
    row->setAlignment(columns.left, Qt::AlignTop);
    row->setAlignment(columns.right, Qt::AlignTop);
    return columns;
}

QFormLayout* addSection(QBoxLayout* column, const QString& title) {
    auto* box = new QGroupBox(title);
    column->addWidget(box);
    return new QFormLayout(box);
}

QLineEdit* addField(QFormLayout* layout, const QString& label, const QString& initial,
                    const QString& objectName) {
    auto* field = new QLineEdit(initial);
    field->setObjectName(objectName);
    layout->addRow(label, field);
    return field;
}

AnswerRow addAnswerRow(QFormLayout* layout, const QString& caption, const QString& objectName) {
    AnswerRow row;
    row.button = new QPushButton(caption);
    row.button->setObjectName(objectName + QStringLiteral("Button"));
    row.answer = new QLabel;
    row.answer->setObjectName(objectName + QStringLiteral("Answer"));
    row.answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* line = new QHBoxLayout;
    line->addWidget(row.button);
    line->addWidget(row.answer, 1);
    layout->addRow(line);
    return row;
}

void onPress(const AnswerRow& row, const Reporter& report, std::function<QString()> compute) {
    QObject::connect(
        row.button, &QPushButton::clicked, row.answer,
        [answer = row.answer, caption = row.button->text(), report, compute = std::move(compute)] {
            QString text;
            try {
                text = compute();
            } catch (const std::exception& e) {
                text = QStringLiteral("エラー: %1").arg(QString::fromUtf8(e.what()));
            }
            answer->setText(text);
            if (report) {
                report(QStringLiteral("%1: %2").arg(caption, text));
            }
        });
}

}  // namespace garavio::host
