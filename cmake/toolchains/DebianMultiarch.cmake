# Shared part of the cross toolchains: Debian's cross compilers, the multiarch libraries of
# the target architecture, and qemu-user as the emulator that ctest and the tests run
# programs through. The including file sets MIRTHBAY_CROSS_TRIPLET, _PROCESSOR, _QEMU,
# _DEB_ARCH and optionally _FLAGS.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MIRTHBAY_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${MIRTHBAY_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MIRTHBAY_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${MIRTHBAY_CROSS_TRIPLET})
if(MIRTHBAY_CROSS_FLAGS)
  set(CMAKE_C_FLAGS_INIT "${MIRTHBAY_CROSS_FLAGS}")
  set(CMAKE_CXX_FLAGS_INIT "${MIRTHBAY_CROSS_FLAGS}")
endif()

# Multiarch puts the target's libraries and CMake packages beside the host's, under /usr:
# search there, but never take a host program's library for the target's.
set(CMAKE_FIND_ROOT_PATH /usr/${MIRTHBAY_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${MIRTHBAY_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

# The emulator with the multiarch root, not the cross sysroot: the cross loader with the
# multiarch libc hangs in every pthread_create.
find_program(MIRTHBAY_QEMU ${MIRTHBAY_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MIRTHBAY_QEMU} -L /)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MIRTHBAY_CROSS_DEB_ARCH})
