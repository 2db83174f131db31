/*
 * Makes an engine, steps it once and expects frame number 1.
 */
#include <gtest/gtest.h>
#include "platform/core/engine.h"
TEST(Smoke, Frame) { sl::Engine e; e.Step(1.0/60); EXPECT_EQ(e.frame(), 1u); }
