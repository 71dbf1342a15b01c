#pragma once

#include "platform/ui/form_design.h"

namespace garavio::voucher {

class FQV2XD122_4;

// The sample dialog's design: places, captions and fonts of its controls.
const gv::ui::FormDesign& sampleDialogDesign();
// What the design holds beyond places and captions: the two grids' columns, the hidden
// command buttons and the dialog's look.
void applySampleDesignDetails(FQV2XD122_4& form);

// Keys of the tree's columns: the name shown and edited, then the stored row by position.
inline constexpr QStringView kFolderNameKey = u"SampleFolderNM";
inline constexpr QStringView kFolderNoKey = u"TSam-FolderNo";
inline constexpr int kStoredColumns = 8;  // columns 1 to 8: TSampleInfo's first eight columns

}  // namespace garavio::voucher
