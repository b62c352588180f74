# Cross build for 64-bit ARM (arm64) with Debian's multiarch compiler and libraries.
# Programs built here run under qemu-user; "-L /" lets the emulator find the arm64 loader and
# libraries that multiarch installs under /usr/lib/aarch64-linux-gnu.
set(MIRTHBAY_CROSS_TRIPLET aarch64-linux-gnu)
set(MIRTHBAY_CROSS_PROCESSOR aarch64)
set(MIRTHBAY_CROSS_QEMU qemu-aarch64)
set(MIRTHBAY_CROSS_DEB_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake)
