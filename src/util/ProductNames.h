// The product's names, each as the product shows it. Changing a version changes it here only.
#pragma once

namespace talvena {

// The title bar of every message box.
inline constexpr const char* AppTitle = "Talvena 1.0";
// The main window's caption, and the generator that the generated pages name.
inline constexpr const char* ProductName = "Orvanti Talvena 1.0";

} // namespace talvena
