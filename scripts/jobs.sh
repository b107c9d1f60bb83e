# Sourced by the scripts: JOBS is how many compile and test jobs to run at
# once, CHAOS_JOBS if set, else the number of cores.
JOBS=${CHAOS_JOBS:-$(nproc 2>/dev/null || echo 2)}
