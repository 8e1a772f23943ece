#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Reflection.h"

namespace type_registry_test {

class First : public engine::Object {};
class Second : public engine::Object {};

}  // namespace type_registry_test

namespace {

using type_registry_test::First;
using type_registry_test::Second;

std::string AddError(const engine::TypeInfo& type, const char* name) {
    try {
        engine::TypeRegistry::Add(&type, name);
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return {};
}

TEST(TypeRegistryTest, ASecondTypeUnderATakenNameIsRefusedNamingBoth) {
    ASSERT_EQ(AddError(engine::TypeOf<First>(), "TypeRegistryTest.Shared"), "");
    EXPECT_EQ(AddError(engine::TypeOf<Second>(), "TypeRegistryTest.Shared"),
              "Reflection: two types are registered as 'TypeRegistryTest.Shared': type_registry_test::First and "
              "type_registry_test::Second");
    // The first keeps the name.
    EXPECT_EQ(engine::TypeRegistry::Find("TypeRegistryTest.Shared"), &engine::TypeOf<First>());
    EXPECT_EQ(engine::TypeOf<Second>().name(), "type_registry_test::Second");
}

TEST(TypeRegistryTest, TheSameTypeMayBeNamedAgain) {
    ASSERT_EQ(AddError(engine::TypeOf<First>(), "TypeRegistryTest.Again"), "");
    EXPECT_EQ(AddError(engine::TypeOf<First>(), "TypeRegistryTest.Again"), "");
    EXPECT_EQ(engine::TypeRegistry::Find("TypeRegistryTest.Again"), &engine::TypeOf<First>());
}

// A registrar runs before main, where nothing could catch the error: the start-up stops with it.
// The child is a plain fork: a re-run child would start a test programme of its own and, dying,
// leave that programme's data folder behind.
TEST(TypeRegistryDeathTest, ARegistrarUnderATakenNameStopsTheStartUp) {
    GTEST_FLAG_SET(death_test_style, "fast");
    ASSERT_EQ(AddError(engine::TypeOf<First>(), "TypeRegistryTest.Registrar"), "");
    EXPECT_DEATH(engine::detail::TypeRegistrar(&engine::TypeOf<Second>(), "TypeRegistryTest.Registrar"),
                 "two types are registered as 'TypeRegistryTest.Registrar': type_registry_test::First and "
                 "type_registry_test::Second");
}

}  // namespace
