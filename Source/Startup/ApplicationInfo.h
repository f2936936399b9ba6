#pragma once
// The program's identity, shared by start-up, the about box, the splash
// screen and the debug report.

namespace ApplicationInfo
{
inline constexpr char ORGANIZATION_NAME[] = "Tarvik";
inline constexpr char ORGANIZATION_DOMAIN[] = "tarvik.example";
inline constexpr char APPLICATION_NAME[] = "Quillmont";
inline constexpr char PRODUCT_NAME[] = "Quillmont";
inline constexpr char VERSION_NUMBER[] = "7";
inline constexpr int BUILD_NUMBER = 763;
// Every embedded picture is addressed as this prefix plus its resource path.
inline constexpr char RESOURCE_PREFIX[] = ":/images/win";
} // namespace ApplicationInfo
