// windows_api: <windows.h>, for the Windows-only headers of common/ (windows_console.h,
// windows_system.h), with only what they use of it and no min and max macros over std::min
// and std::max.
#ifndef WINDOWS_API_H
#define WINDOWS_API_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#endif
