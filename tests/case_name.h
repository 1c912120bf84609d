#pragma once

#include <string>

#include <gtest/gtest.h>

// Names each case of a parameter table after its `name` field, so that every
// build lists the same short names.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};
