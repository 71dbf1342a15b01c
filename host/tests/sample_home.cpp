/*
 * Helpers for panel tests: one makes the sample database on disk if there is none, the others
 * drive a panel's widgets by object name and fail the running test when a widget is missing.
 */
#include "host/tests/sample_home.h"

#include "platform/settings/install_root.h"
#include "platform/suite/db_access.h"
#include "schema/sample_database.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace garavio::host::testing {

void ensureSampleDatabase() {
    ASSERT_TRUE(gv::InstallRoot::ensureCreated());
    const QString path = gv::suite::DbAccess().DataBasePath();
    // An existing database is kept with whatever earlier tests wrote to it.
    if (!QFileInfo::exists(path)) {
        QString error;
        ASSERT_TRUE(gv::schema::createSampleDatabase(path, &error)) << error.toStdString();
    }
}

void fill(QWidget& panel, const QString& field, const QString& text) {
    auto* edit = panel.findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field.toStdString();
    edit->setText(text);
}

QString press(QWidget& panel, const QString& answerName) {
    auto* button = panel.findChild<QPushButton*>(answerName + QStringLiteral("Button"));
    auto* answer = panel.findChild<QLabel*>(answerName + QStringLiteral("Answer"));
    // ASSERT macros return void and cannot be used in a function that answers a QString, so the
    // failure is added by hand.
    if (button == nullptr || answer == nullptr) {
        ADD_FAILURE() << "no button or answer " << answerName.toStdString();
        return {};
    }
    button->click();
    return answer->text();
}

}  // namespace garavio::host::testing
