#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each test of a table after its row's `name`.
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};
