#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace garavio::estimate {
class FQV2VSEO11;
}

namespace garavio::estimate::testing {

class EstimateFixture;

// Ten in the morning of a day, where a test pins the clock.
inline QDateTime at(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(10, 0));
}

// Opens the sample estimate of that number for correction and the quick estimate wizard over
// it, as a salesperson does (編集, then 簡単作成); nullptr when either did not open.
FQV2VSEO11* openWizardOver(EstimateFixture& fixture, double order = 1);

// Every field value of the wizard's eight working records, to compare a working copy byte for
// byte.
QStringList workingCopy();
// The same of the estimate form's own records, which the wizard's confirm copies into.
QStringList estimateRecords();

// Counts the change events of the wizard's amount fields from now on, by field ("xNVSw50" for
// xNVSw5(0)). Events raised while the wizard shows its working copy, when its own change
// handlers stand aside, are counted apart from those its handlers ran for.
class AmountChanges {
  public:
    explicit AmountChanges(FQV2VSEO11& wizard);

    // The events of the field the wizard's handlers ran for.
    int handled(const QString& field) const { return counts_->handled.value(field); }
    const QMap<QString, int>& handled() const { return counts_->handled; }
    // The events of every field raised while the working copy was being shown.
    int whileShowing() const { return counts_->whileShowing; }

  private:
    struct Counts {
        QMap<QString, int> handled;
        int whileShowing = 0;
    };
    // Shared with the fields' subscriptions, which last as long as the wizard.
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
};

}  // namespace garavio::estimate::testing
