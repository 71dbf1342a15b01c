/*
 * Puts the editor form under test over a shown owner form, with the records of one voucher held as
 * members. The constructor writes the settings file and shows the owner, loadVoucher fills the
 * five records, and open hands those records and the owner to a new entry object. Form and test
 * share the same record objects, so a test reads what the form wrote straight from the fixture.
 * loadVoucher has to run before open, which passes on whatever the members hold at that moment.
 */
#include "voucher_supplement/tests/supplement_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/values/vb.h"
#include "voucher_supplement/cqv2xd12k.h"
#include "voucher_supplement/fqv2xd12k.h"

namespace garavio::voucher_supplement::testing {

SupplementFixture::SupplementFixture(gv::db::sql::Target target) : EditorHarness(target) {
    glngNextProc = 0;
    gobjOwnerForm = nullptr;
    owner.setCaption(QStringLiteral("伝票情報設定 - Garavio"));
    owner.move({1200, 900, 15240, 10530});
    owner.show();
    settings("UserKubun=1\r\nVehiKubun=2\r\n");
}

// The owner is a member of this class and is destroyed before the base destructor runs, so the
// form and then its entry object are let go here.
SupplementFixture::~SupplementFixture() {
    // While the owner form still stands.
    close();
    entry.reset();
}

// The old file goes first, so nullptr leaves none behind. The lines need their own line ends,
// because only the section header is added.
void SupplementFixture::settings(const char* lines) {
    const QString path = gv::InstallRoot::programsDir() + QStringLiteral("/Vantril.ini");
    QFile::remove(path);
    if (lines == nullptr) {
        return;
    }
    QDir().mkpath(gv::InstallRoot::programsDir());
    QFile ini(path);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[EnvironmentSection]\r\n") + lines);
}

void SupplementFixture::loadVoucher(double number) {
    const auto read = [this](const QString& sql) {
        auto record = std::make_shared<gv::suite::clsCCOL>();
        gv::db::Recordset rs;
        rs.open(sql, workstation.db());
        record->LoadRecord(rs);
        return record;
    };
    // The default number format keeps six significant digits: 303 gives "303", while a seven-digit
    // number would turn into exponent form.
    const QString no = QString::number(number);
    voucher = read(QStringLiteral("SELECT * FROM TDenBaseInfo WHERE [TDenBase-No] = ") + no);
    // The vehicle's key comes out of the voucher just read, so this query cannot move above it.
    vehicle = read(QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No] = ") +
                   gv::vb::cstr(voucher->GetValue(u"TDenBase-VehiNo")));
    plus1 = read(QStringLiteral("SELECT * FROM TDenPlus1 WHERE [TDenPlus-DenNo] = ") + no);
    plus2 = read(QStringLiteral("SELECT * FROM TDenPlus2 WHERE [TDenPlus-DenNo] = ") + no);
    plus3 = read(QStringLiteral("SELECT * FROM TDenPlus3 WHERE [TDenPlus-DenNo] = ") + no);
}

FQV2XD12K* SupplementFixture::open(std::int32_t mode) {
    return EditorHarness::open(mode, [this](CQV2XD12K& made) {
        QObject::connect(&made, &CQV2XD12K::TerminateForm,
                         [this](std::int32_t) { ownerEnabledAtClose.append(owner.Enabled()); });
        made.setCCOLDENSELF(voucher);
        made.setCCOLVH(vehicle);
        made.setCCOLDENPL1(plus1);
        made.setCCOLDENPL2(plus2);
        made.setCCOLDENPL3(plus3);
        made.setOwnerForm(&owner);
    });
}

QString SupplementFixture::text(const Record& record, const QString& field) {
    const gv::Value value = record->GetValue(field);
    return gv::vb::isNull(value) || !value.isValid() ? QString() : gv::vb::cstr(value);
}

}  // namespace garavio::voucher_supplement::testing
