#pragma once
// The keys of the settings group "DepartmentGraph" that more than one
// reader or writer uses: the chart's stored defaults and the symbols page,
// which reads them with defaults of its own.

namespace DepartmentGraphKeys
{
inline constexpr char CHANGE_DIRECTLY[] = "ChangeDirectly";
inline constexpr char CAN_BE_WIDER[] = "DepartmentSymbolsCanBeWider";
// "Can be higher" is stored under the split-text key, "Split labels into
// several rows" under the multi-line key.
inline constexpr char CAN_BE_HIGHER[] = "DepartmentSymbolsSplitText";
inline constexpr char MULTI_LINE[] = "DepartmentSymbolsMultiLine";
inline constexpr char LABEL_LIMIT[] = "DepartmentSymbolLabelLimit";
inline constexpr char NATIVE_PERSON_COLORS[] = "ShowNativePersonColors";
inline constexpr char HIER_NAME_PARTS[] = "ShowHierNameParts";
inline constexpr char MIN_WIDTH[] = "MinUnitControlWidth";
inline constexpr char MIN_HEIGHT[] = "MinUnitControlHeight";
inline constexpr char SHOW_MANAGER[] = "ShowManagerNames";
inline constexpr char SHOW_MEMBER_COUNT[] = "ShowMemberCount";
inline constexpr char SHOW_MEMBERS[] = "ShowMembers";
inline constexpr char SHOW_MANAGER_CARDS_ONLY[] = "ShowManagerBCOnly";
} // namespace DepartmentGraphKeys
