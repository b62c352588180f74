# Cross build for 32-bit ARM with hardware floating point (armhf), run under qemu-arm.
# -marm: Thumb code puts functions at odd addresses, which the undefined-behaviour sanitizer
# takes for misaligned calls; plain ARM code keeps a sanitized build honest.
set(MIRTHBAY_CROSS_TRIPLET arm-linux-gnueabihf)
set(MIRTHBAY_CROSS_PROCESSOR arm)
set(MIRTHBAY_CROSS_QEMU qemu-arm)
set(MIRTHBAY_CROSS_DEB_ARCH armhf)
set(MIRTHBAY_CROSS_FLAGS "-marm")
include(${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake)
