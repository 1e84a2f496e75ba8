# Script mode: cmake -DCORE=src/core -P core_is_os_free.cmake
# The core builds for every platform only while it includes no OS or toolkit
# header; files, folders and everything else of the system go through
# src/platform. Fails naming each include that breaks this.
set(forbidden
  "<(unistd|fcntl|dirent|pwd|dlfcn|pthread|poll|signal|termios|io|direct|process)\\.h>"
  "<sys/" "[Ww]indows\\.h" "<win[a-z0-9_]*\\.h>" "<(shlobj|shellapi|commctrl|objbase)\\.h>"
  "X11/" "[Xx]cb" "<Q[A-Za-z]" "<qt" "gtk" "wayland")
file(GLOB_RECURSE sources "${CORE}/*.h" "${CORE}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no sources under ${CORE}")
endif()
set(found "")
foreach(source ${sources})
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    foreach(pattern ${forbidden})
      if(line MATCHES "${pattern}")
        string(APPEND found "\n  ${source}: ${line}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "OS or toolkit headers in the core:${found}")
endif()
