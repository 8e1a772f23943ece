#pragma once
// Display texts of enumeration members, for analytics parameters, advertisement
// placements and localization keys. An enumeration takes part by specialising
// EnumStringValues with one entry per member: its name and, where the member has
// one, its string value.
//
//   template <> struct EnumStringValues<Placement> {
//       static constexpr EnumStringValue<Placement> members[] = {
//           {Placement::Revive, "Revive", "revive_ad"}, {Placement::Cheats, "Cheats"}};
//   };
#include <string>
#include <type_traits>

template <class E>
struct EnumStringValue {
    E value;
    const char* name;
    const char* StringValue = nullptr;  // none: the member's name is used
};

template <class E>
struct EnumStringValues;

class EnumExtensions {
public:
    // The member's string value, else its name; the number for a value that is no member.
    template <class E>
    requires std::is_enum_v<E>
    static std::string ToStringValue(E value) {
        for (const auto& member : EnumStringValues<E>::members) {
            if (member.value != value) continue;
            return member.StringValue ? member.StringValue : member.name;
        }
        return std::to_string(static_cast<long long>(value));
    }
};
