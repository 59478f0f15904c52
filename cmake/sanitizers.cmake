# IZV_SANITIZE=address: AddressSanitizer (with leak checking) and UndefinedBehaviorSanitizer;
# IZV_SANITIZE=thread: ThreadSanitizer. Every target is built with it; a finding ends the
# process with an error, so a test that meets one fails.
set(IZV_SANITIZE "" CACHE STRING "Build with sanitizers: empty, address (with undefined) or thread")
set_property(CACHE IZV_SANITIZE PROPERTY STRINGS "" address thread)

if(IZV_SANITIZE STREQUAL "address")
    set(izv_sanitize_flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
elseif(IZV_SANITIZE STREQUAL "thread")
    set(izv_sanitize_flags -fsanitize=thread)
elseif(NOT IZV_SANITIZE STREQUAL "")
    message(FATAL_ERROR "IZV_SANITIZE must be empty, address or thread, not ${IZV_SANITIZE}")
endif()
if(izv_sanitize_flags)
    add_compile_options(${izv_sanitize_flags} -fno-omit-frame-pointer)
    add_link_options(${izv_sanitize_flags})
endif()
