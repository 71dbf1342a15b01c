#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/suite/clsccol.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "voucher/mqv2xd122.h"

namespace garavio {
struct JyuryozeiTokureiInput;
}

namespace garavio::voucher {

// Reading and writing the voucher's records the way the form's routines do: Null and missing
// fields count as 0 or "", numbers enter statements as plain decimal text.

inline double dblOf(const Record& record, QStringView column) {
    return record == nullptr ? 0 : gv::vb::cdbl(gv::vb::nz(record->GetValue(column), 0));
}

inline std::int32_t lngOf(const Record& record, QStringView column) {
    return record == nullptr ? 0 : gv::vb::clng(gv::vb::nz(record->GetValue(column), 0));
}

// A setting as it stands, Empty where there is no record: for reading a code whose absence
// means something of its own (a rounding or a tax pass-on never set).
inline gv::Value settingOf(const Record& record, QStringView column) {
    return record == nullptr ? gv::Value() : record->GetValue(column);
}

inline gv::Currency curOf(const Record& record, QStringView column) {
    if (record == nullptr) {
        return {};
    }
    const gv::Value value = record->GetValue(column);
    return gv::vb::isNull(value) ? gv::Currency() : gv::vb::ccur(value);
}

// A sale (type 4) and its reversal (type 9) are the vouchers that post to the accounts and the
// deposit credit; an estimate, a reservation, an intake or a transfer does not.
inline bool isSaleOrReversal(std::int32_t type) {
    return type == 4 || type == 9;
}

// A numbered column: the prefix followed by the number ("TDenHiyo-Gaku" 10 -> "TDenHiyo-Gaku10").
inline QString numbered(QStringView prefix, int n) {
    // Made in one piece: the totals read forty of these at every load.
    QString name;
    name.reserve(prefix.size() + 3);
    name.append(prefix);
    if (n >= 0 && n < 100) {
        if (n >= 10) {
            name.append(QChar(u'0' + n / 10));
        }
        name.append(QChar(u'0' + n % 10));
    } else {
        name.append(QString::number(n));
    }
    return name;
}

// The same name held on the stack, for reading a field by name without making a text: the
// totals look up some sixty of these at every load. A prefix too long for the buffer is held
// as a text.
class NumberedName {
  public:
    NumberedName(QStringView prefix, int n) {
        if (prefix.size() + 2 > kRoom || n < 0 || n >= 100) {
            spilled_ = numbered(prefix, n);
            return;
        }
        std::copy(prefix.utf16(), prefix.utf16() + prefix.size(), units_);
        size_ = prefix.size();
        if (n >= 10) {
            units_[size_++] = char16_t(u'0' + n / 10);
        }
        units_[size_++] = char16_t(u'0' + n % 10);
    }
    operator QStringView() const {
        return spilled_.isNull() ? QStringView(units_, size_) : QStringView(spilled_);
    }

  private:
    static constexpr qsizetype kRoom = 40;
    char16_t units_[kRoom];
    qsizetype size_ = 0;
    QString spilled_;
};

// The places of a record's numbered fields (the prefix followed by 1 to count), found by name
// once for the columns the record holds, and again when it holds other columns: the totals read
// the same sixty fields at every load.
class NumberedFields {
  public:
    NumberedFields(QStringView prefix, int count) : prefix_(prefix), count_(count) {}

    // The field numbered n (1 to count) as curOf reads it by name.
    gv::Currency cur(const Record& record, int n) {
        if (record == nullptr) {
            return {};
        }
        const int at = placeOf(*record, n);
        if (at < 0) {
            return {};
        }
        const gv::Value& value = record->valueAt(at);
        return gv::vb::isNull(value) ? gv::Currency() : gv::vb::ccur(value);
    }
    // The field numbered n as GetValue gives it: Empty when the record has no such field.
    gv::Value value(const gv::suite::clsCCOL& record, int n) {
        const int at = placeOf(record, n);
        return at < 0 ? gv::Value() : record.valueAt(at);
    }

  private:
    int placeOf(const gv::suite::clsCCOL& record, int n) {
        if (!found_.isSharedWith(record.columns()) || places_.empty()) {
            places_.clear();
            for (int i = 1; i <= count_; ++i) {
                places_.push_back(record.position(NumberedName(prefix_, i)));
            }
            found_ = record.columns();
        }
        return n >= 1 && n <= count_ ? places_[size_t(n - 1)] : record.position(NumberedName(prefix_, n));
    }

    QStringView prefix_;
    int count_;
    QList<gv::db::Column> found_;  // the record's columns the places were found in, kept shared
    std::vector<int> places_;
};

// The vehicle's facts for the weight-tax special measure, with the voucher's inspection due
// date and the standard tax.
JyuryozeiTokureiInput tokureiInputOf(std::int32_t standardTax);

}  // namespace garavio::voucher
