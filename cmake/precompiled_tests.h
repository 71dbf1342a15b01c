// The precompiled header of the test programs with windows: the widgets one and GoogleTest.
#pragma once

#include "precompiled_widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
