# libqrencode, which makes the QR codes printed on the pieces' labels
# (Debian package libqrencode-dev). Like the solver, a plain C library with
# no toolkit: the sheets layer links it privately, and only code_qr.cpp
# sees its header.
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
add_library(cadraxis_code_qr INTERFACE)
target_link_libraries(cadraxis_code_qr INTERFACE PkgConfig::QRENCODE)
