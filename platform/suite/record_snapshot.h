#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "platform/suite/clsccol.h"
#include "platform/values/value.h"

namespace gv::suite {

// A record's fields as they stand, to put back when work on the record fails half-way: the caller
// takes one before it starts and restores it on failure, so the record ends whole or unchanged.
class RecordSnapshot {
  public:
    explicit RecordSnapshot(clsCCOL& record) : record_(&record) {
        QString name;
        QString text;
        for (long i = 1; i <= record.FieldCount(); ++i) {
            if (record.FieldAt(i, name, text)) {
                fields_.emplace_back(name, record.GetValue(name));
            }
        }
    }

    void restore() const {
        for (const auto& [name, value] : fields_) {
            record_->SetValue(name, value);
        }
    }

  private:
    clsCCOL* record_;
    std::vector<std::pair<QString, Value>> fields_;
};

}  // namespace gv::suite
