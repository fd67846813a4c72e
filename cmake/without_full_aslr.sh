#!/bin/sh
# without_full_aslr.sh COMMAND...: runs a ThreadSanitizer build's command. Kernels that give
# mmap more than 28 bits of randomness (vm.mmap_rnd_bits, 32 on some distributions) may
# place a library where ThreadSanitizer's shadow memory must go, and the run dies with
# "unexpected memory mapping"; there the command runs with address randomisation off, as
# does everything it starts. Elsewhere, or where the personality cannot be changed, it
# runs as it is.
bits=$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 0)
if [ "$bits" -gt 28 ] && setarch "$(uname -m)" -R true 2>/dev/null; then
  exec setarch "$(uname -m)" -R "$@"
fi
exec "$@"
