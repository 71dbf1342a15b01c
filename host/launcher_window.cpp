#include "launcher_window.h"

#include "platform/settings/install_root.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace garavio::host {

LauncherWindow::LauncherWindow(std::vector<LauncherEntry> entries, QWidget* parent)
    : QMainWindow(parent), entries_(std::move(entries)) {
    setWindowTitle(QStringLiteral("Garavio ランチャー"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    layout->addWidget(new QLabel(QStringLiteral("インストール先: %1").arg(gv::InstallRoot::home()), central));

    tree_ = new QTreeWidget(central);
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({QStringLiteral("画面"), QStringLiteral("説明")});
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QTreeWidgetItem* group = nullptr;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const LauncherEntry& entry = entries_[static_cast<size_t>(i)];
        if (group == nullptr || group->text(0) != entry.group) {
            group = new QTreeWidgetItem(tree_, {entry.group});
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(group, {entry.caption, entry.description});
        item->setData(0, Qt::UserRole, i);
    }
    if (entries_.empty()) {
        new QTreeWidgetItem(tree_, {QStringLiteral("(まだ画面はありません)")});
    }
    layout->addWidget(tree_, 1);

    auto* open = new QPushButton(QStringLiteral("開く"), central);
    layout->addWidget(open);
    connect(open, &QPushButton::clicked, this, &LauncherWindow::openCurrent);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &LauncherWindow::openCurrent);

    log_ = new QPlainTextEdit(central);
    log_->setReadOnly(true);
    log_->setMaximumBlockCount(500);
    log_->setPlaceholderText(QStringLiteral("画面から返されたイベントがここに表示されます。"));
    layout->addWidget(log_);

    setCentralWidget(central);
    resize(760, 560);
}

void LauncherWindow::report(const QString& line) {
    log_->appendPlainText(line);
}

void LauncherWindow::openCurrent() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (item == nullptr || !item->data(0, Qt::UserRole).isValid()) {
        return;
    }
    const auto index = static_cast<size_t>(item->data(0, Qt::UserRole).toInt());
    if (index < entries_.size() && entries_[index].open) {
        entries_[index].open(this);
    }
}

}  // namespace garavio::host
