#include "row_sink.h"

namespace gv::db {

int variantTypeOf(AdoType type) {
    switch (type) {
        case AdoType::SmallInt:
            return 2;
        case AdoType::Integer:
            return 3;
        case AdoType::Single:
            return 4;
        case AdoType::Double:
        case AdoType::BigInt:
            return 5;
        case AdoType::Currency:
            return 6;
        case AdoType::Date:
        case AdoType::DBDate:
        case AdoType::DBTimeStamp:
            return 7;
        case AdoType::Boolean:
            return 11;
        case AdoType::Decimal:
        case AdoType::Numeric:
            return 14;
        case AdoType::Empty:
            return 0;
        default:
            return 8;
    }
}

}  // namespace gv::db
