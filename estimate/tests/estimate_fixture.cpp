/*
 * Opens and closes the estimate form for the tests, on top of the shared editor harness. openIn
 * and openClean both go through open, which closes what was open, hands the entry object its
 * order, customer and mode, shows the form and unloads a model picker that came up over it. The
 * form comes from the entry object or, when beforeShow is set, is made here and remembered in
 * shown_, so close deals with both. rowsBesides dumps the tables a save writes, for a comparison
 * before and after.
 */
#include "estimate/tests/estimate_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/testing/rows_of.h"

#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"

namespace garavio::estimate::testing {

EstimateFixture::EstimateFixture(gv::db::sql::Target target) : EditorHarness(target) {
    workstation.setLocalSetting(QStringLiteral("BranchCode"), QStringLiteral("1"));
    // A new estimate may start with the model picker, which reads the type reference files.
    workstation.addSampleReferenceFiles();
    // These are globals of the program, so a number left by an earlier test would otherwise still
    // be there when this form opens.
    glngNextProc = 0;
    gdblStockNo = 0;
}

EstimateFixture::~EstimateFixture() {
    if (dialogOpen()) {
        dialog_->unload();
    }
    close();
    entry.reset();
}

gv::db::Connection& EstimateFixture::otherConnection() {
    if (!other_.isOpen()) {
        other_.open(workstation.databasePath());
    }
    return other_;
}

void EstimateFixture::close() {
    EditorHarness::close();
    closeQuietly(shown_.data());
}

FQV2VSEO01* EstimateFixture::openIn(const Mode& mode) {
    FQV2VSEO01* form = open(mode.showMode, mode.order);
    if (form == nullptr) {
        return nullptr;
    }
    if (mode.correct) {
        form->xCmdBtn_Click(0);
    }
    // The caption proves the mode was reached: for kModes[1], order 1 opens in mode 1, 編集 is
    // pressed, and the button must then read 更新.
    return form->xCmdBtn(0)->CaptionStd() == QString::fromUtf8(mode.caption) ? form : nullptr;
}

FQV2VSEO01* EstimateFixture::openClean(std::int32_t mode, double order, bool correct) {
    FQV2VSEO01* form = open(mode, order);
    if (form == nullptr) {
        ADD_FAILURE() << "estimate " << order << " did not open in mode " << mode;
        return nullptr;
    }
    if (correct) {
        form->xCmdBtn_Click(0);
        EXPECT_EQ(form->xCmdBtn(0)->CaptionStd(), QStringLiteral("更新"));
    }
    env.clearMessages();
    return form;
}

FQV2VSEO01* EstimateFixture::open(std::int32_t mode, double denNo, std::int32_t newMode, double userNo) {
    close();
    prepare(mode, [&](CQV2VSEstOrder& opened) {
        opened.setDenNo(denNo);
        opened.setUserNo(userNo);
        opened.setNewMode(newMode);
    });
    FQV2VSEO01* form = nullptr;
    if (beforeShow) {
        form = new FQV2VSEO01();
        shown_ = form;
        beforeShow(*form);
        form->show();
    } else {
        entry->ShowForm();
        form = entry->form();
    }
    if (form == nullptr || !form->isLoaded()) {
        return nullptr;
    }
    // A new record of a branch whose switch asks for it starts with the model picker: the tests
    // start from the form, so the picker is closed as a person closes it unchosen.
    if (gv::ui::Form* picker = gv::ui::Form::active();
        picker != nullptr && picker != form && picker->owner() == form &&
        picker->name() == QStringLiteral("FQV2CCMNVEHIRUIKATA02")) {
        // The conditions above let through just the model picker this form owns; another dialog
        // that came up stays for the test to see.
        picker->unload();
    }
    return form;
}

const QStringList& EstimateFixture::savedTables() {
    static const QStringList tables = {
        QStringLiteral("TVSEstOrderInfo"),    QStringLiteral("TVSEstOrderPayment"),
        QStringLiteral("TVSEstOrderAgency"),  QStringLiteral("TVSEstOrderLitigation"),
        QStringLiteral("TVSEstOrderKeepDoc"), QStringLiteral("TVSEstOrderAttachItem"),
        QStringLiteral("TVSEstOrderInVehi"),  QStringLiteral("TVSEstOrderGenka"),
        QStringLiteral("TVSVehiInfo"),        QStringLiteral("TVSVehi2Info"),
        QStringLiteral("TVSHaiVehiInfo"),     QStringLiteral("TVSVehi2Sobi"),
        QStringLiteral("TDenBaseInfo"),       QStringLiteral("QVNumbering")};
    return tables;
}

gv::db::testing::TableDump EstimateFixture::rowsBesides(double order) {
    gv::db::testing::TableDump dump;
    for (const QString& table : savedTables()) {
        if (table == u"QVNumbering") {
            continue;
        }
        // Tables with an order number lose that order's rows; the others are dumped whole. For
        // order 3 the text ends in WHERE [TVSE-OrderNo] <> 3.
        const bool ownRows =
            table.startsWith(u"TVSEstOrder") || table == u"TVSVehiInfo" || table == u"TVSVehi2Info";
        QList<QStringList> found = gv::db::testing::rowsOf(
            workstation.db(),
            QStringLiteral("SELECT * FROM %1").arg(table) +
                (ownRows ? QStringLiteral(" WHERE [TVSE-OrderNo] <> %1").arg(order) : QString()));
        // The SELECT gives no ORDER BY, so the database may return the same rows in another order;
        // sorting makes two dumps comparable.
        std::sort(found.begin(), found.end());
        dump.insert(table, found);
    }
    return dump;
}

}  // namespace garavio::estimate::testing
