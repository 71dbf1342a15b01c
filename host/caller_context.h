#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace garavio {
class CQV2CCMNVEHI;
}

namespace garavio::host {

// The context an editor hands the vehicle library before it uses it; the launcher plays the
// editor, so a person can change what it hands over.
struct CallerContext {
    std::int32_t bcode = 1;  // branch: the sample company's head office
    std::int32_t id = 1;     // operator
    std::int32_t tcode = 1;  // store
    // The calling program a library is told of (PGName); empty: none.
    QString pgName;
    QString computerName;  // workstation; empty: this machine's host name
    QString titleName1 = QStringLiteral("Garavio ");
    QString titleName2;
    QString titleName3 = QStringLiteral("ランチャー");
    QString systemSelect = QStringLiteral("GARAVIO");
    // The vehicle and the billing customer the editor works on; 0: none handed over.
    double vehicleNo = 0;
    double customerNo = 0;

    // Hands the context to the library (which holds it for every instance), with the vehicle
    // and billing customer read afresh from the suite database as VehiInfo and SeikyuInfo.
    // Answers what kept a record from being handed over, empty when nothing did.
    QString applyTo(CQV2CCMNVEHI& library) const;
};

// "呼び出し元の設定": edits a caller context; 設定 stores it and accepts the dialog.
class CallerContextDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CallerContextDialog(CallerContext& context, QWidget* parent = nullptr);

  private:
    void store();

    CallerContext& context_;
    QSpinBox* bcode_ = nullptr;
    QSpinBox* id_ = nullptr;
    QSpinBox* tcode_ = nullptr;
    QComboBox* pgName_ = nullptr;
    QLineEdit* computerName_ = nullptr;
    QLineEdit* title1_ = nullptr;
    QLineEdit* title2_ = nullptr;
    QLineEdit* title3_ = nullptr;
    QComboBox* systemSelect_ = nullptr;
    QSpinBox* vehicleNo_ = nullptr;
    QSpinBox* customerNo_ = nullptr;
};

}  // namespace garavio::host
