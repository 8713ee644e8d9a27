# KIV_SANITIZE selects a sanitizer build: "address" (address plus undefined behaviour) or "thread".
set(KIV_SANITIZE "" CACHE STRING "Sanitizer build: empty, address or thread")
set_property(CACHE KIV_SANITIZE PROPERTY STRINGS "" address thread)

if(KIV_SANITIZE STREQUAL "address")
  set(kiv_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(KIV_SANITIZE STREQUAL "thread")
  set(kiv_sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT KIV_SANITIZE STREQUAL "")
  message(FATAL_ERROR "KIV_SANITIZE must be empty, address or thread, not '${KIV_SANITIZE}'")
endif()

if(kiv_sanitizer_flags)
  add_compile_options(${kiv_sanitizer_flags})
  add_link_options(${kiv_sanitizer_flags})
endif()
