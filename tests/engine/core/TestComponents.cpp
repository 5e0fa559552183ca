// The test components' registrations, compiled into each test program that loads them by name.
#include "tests/engine/core/TestComponents.h"

GB_REGISTER(coretest::Recorder, "Test.Recorder");
GB_REGISTER(coretest::AllFields, "Test.AllFields");
