#pragma once

namespace gv::suite {
class clsCCOL;
}

namespace gv::suite::testing {

// The one record field a test has made unreadable; none while `record` is null.
struct FieldFault {
    const clsCCOL* record = nullptr;
    long index = 0;
};

// Read by clsCCOL::FieldAt on every call; written only through FieldFaults.
FieldFault& fieldFault();

// While it lives, the record hands out no field at `index` (counted from 1): FieldAt answers
// False there as for a position past the last field, as a record whose row came back damaged
// would, and every other position reads as before.
class FieldFaults {
  public:
    FieldFaults(const clsCCOL& record, long index) { fieldFault() = FieldFault{&record, index}; }
    ~FieldFaults() { fieldFault() = FieldFault{}; }
    FieldFaults(const FieldFaults&) = delete;
    FieldFaults& operator=(const FieldFaults&) = delete;
};

}  // namespace gv::suite::testing
