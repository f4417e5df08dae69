# Sourced by the build scripts: $jobs is CMAKE_BUILD_PARALLEL_LEVEL when it is set (a cap on the
# build's and the tests' parallel jobs), else the number of cores.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "CMAKE_BUILD_PARALLEL_LEVEL must be a whole number of jobs above 0, not '$jobs'" >&2
  exit 2
fi
