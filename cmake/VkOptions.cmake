# Compile options shared by every target of the project (not by third-party code).
add_library(vk_options INTERFACE)
target_compile_options(vk_options INTERFACE -Wall -Wextra)
if(VK_WERROR)
  target_compile_options(vk_options INTERFACE -Werror)
endif()
if(WIN32)
  # Unicode W functions at every Win32 call; UTF-8 inside the library.
  target_compile_definitions(vk_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
    _WIN32_WINNT=0x0601 WINVER=0x0601)
  # Programs must run from a bare folder: no libgcc/libstdc++/winpthread DLLs.
  target_link_options(vk_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()
if(VK_SANITIZE)
  target_compile_options(vk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(vk_options INTERFACE -fsanitize=address,undefined)
endif()
