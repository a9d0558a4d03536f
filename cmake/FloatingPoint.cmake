# Arithmetic exactly as written, on every processor. GCC fuses a*b+c into one instruction with a
# single rounding wherever the processor has one (always on arm64, never on baseline x86-64), so
# the same source gave the phone other numbers than the desktop, and the difference grows over a
# level. Libraries compiled elsewhere (Bullet) keep their own choice; see the cross-build notes.
add_compile_options(-ffp-contract=off)
