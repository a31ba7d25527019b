// A console toolkit session for the tests that need no display: string, XML,
// image and memory file system services, and the resource documents loaded
// with the stand-in handlers.
#pragma once

#include <gtest/gtest.h>

class ConsoleToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};
