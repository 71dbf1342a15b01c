#pragma once

#include <QString>

// Names the estimate library's files share: the module names their trace records carry and the
// captions of the estimate form's save button.
namespace garavio::estimate {

inline const QString kEstimateFormModule = QStringLiteral("FQV2VSEO01");
inline const QString kWizardModule = QStringLiteral("FQV2VSEO11");
inline const QString kModuleStateModule = QStringLiteral("MQV2VSEstOrder");
inline const QString kVehicleInputModule = QStringLiteral("CSuzukiInp");

// The save button's caption for a new estimate and for one corrected.
inline const QString kRegisterCaption = QStringLiteral("登録");
inline const QString kUpdateCaption = QStringLiteral("更新");

}  // namespace garavio::estimate
