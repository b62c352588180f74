// The tests' precompiled headers: the library set and GoogleTest.
#include "Library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
