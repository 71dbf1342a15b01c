#include "voucher/sample/fqv2xd122_4.h"

namespace garavio::voucher {

void FQV2XD122_4::GetTSampleInfo(std::int32_t& /*lngFolderNo*/) {}

std::int32_t FQV2XD122_4::TSampleInfo_Setting(std::int32_t /*lngRow*/, std::int16_t& /*intFlag*/,
                                              QString& /*strList*/, std::int32_t& /*lngFolderNo*/) {
    return 0;
}

bool FQV2XD122_4::GetFolderNoList(QString& /*strList*/) {
    return false;
}

bool FQV2XD122_4::CountSamplesInFolders(const QString& /*strList*/) {
    return false;
}

void FQV2XD122_4::xCmdBtn1_Click() {}

void FQV2XD122_4::xCmdBtn2_Click() {}

void FQV2XD122_4::xCmdBtn3_Click() {}

void FQV2XD122_4::fg_BeforeEdit(int /*row*/, int /*col*/, bool& /*cancel*/) {}

void FQV2XD122_4::fg_AfterEdit(int /*row*/, int /*col*/) {}

}  // namespace garavio::voucher
