// Names the cases of a parameterised test by their `name` field:
//   INSTANTIATE_TEST_SUITE_P(Some, SomeTest, testing::Values(...),
//                            kit_test::CaseName());
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kit_test {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& testCase) const {
    return std::string(testCase.param.name);
  }
};

}  // namespace kit_test
