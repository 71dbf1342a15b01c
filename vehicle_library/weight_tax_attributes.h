#pragma once

#include <optional>

#include "platform/values/value.h"

namespace garavio::vehicle {

// The optional arguments of the 2010-rules weight-tax look-up, named after the vehicle columns
// they stand for. An attribute left out is read from the current vehicle record (0 without one);
// vntOption1 to vntOption8 are accepted and not read.
struct WeightTaxAttributes {
    std::optional<gv::Value> TVehi_JuryoZeiCD;
    std::optional<gv::Value> TVehi_ShodoNen;
    std::optional<gv::Value> TVehi_ShodoTuki;
    std::optional<gv::Value> TVehi_Shubetu;
    std::optional<gv::Value> TVehi_Youto;
    std::optional<gv::Value> TVehi_JikaKubun;
    std::optional<gv::Value> TVehi_SouJuryo1;
    std::optional<gv::Value> TVehi_SouJuryo2;
    std::optional<gv::Value> TVehi_SouJuryo3;
    std::optional<gv::Value> TVehi_Nenryo;
    std::optional<gv::Value> TVehi_YukoNen;
    std::optional<gv::Value> TVehi_ExGas;
    std::optional<gv::Value> TVehi_FuelCost;
    std::optional<gv::Value> TVehi_Hybrid;
    std::optional<gv::Value> vntOption1;
    std::optional<gv::Value> vntOption2;
    std::optional<gv::Value> vntOption3;
    std::optional<gv::Value> vntOption4;
    std::optional<gv::Value> vntOption5;
    std::optional<gv::Value> vntOption6;
    std::optional<gv::Value> vntOption7;
    std::optional<gv::Value> vntOption8;
};

}  // namespace garavio::vehicle
