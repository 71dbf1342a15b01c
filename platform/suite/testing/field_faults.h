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

// The one record a test makes fail at a write; none while `record` is null.
struct WriteFault {
    const clsCCOL* record = nullptr;
    long failAt = 0;  // the write that fails, counted from 1
    long writes = 0;  // the record's writes so far
};

// Read and counted by clsCCOL::SetValue on every call; set only through WriteFaults.
WriteFault& writeFault();

// While it lives, the record's `failAt`-th SetValue from now on raises run-time error 5 and
// changes nothing, as a record whose object failed would; every other write, before and after,
// goes through.
class WriteFaults {
  public:
    WriteFaults(const clsCCOL& record, long failAt) { writeFault() = WriteFault{&record, failAt, 0}; }
    ~WriteFaults() { writeFault() = WriteFault{}; }
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;
};

}  // namespace gv::suite::testing
