# What the whole-process timing scripts under bench/ share; sourced by them.

# The CPU seconds (user and system) of one run of a command, its output
# thrown away.
cpu() {
    local TIMEFORMAT='%3U %3S' t
    t=$( { time "$@" >/dev/null 2>&1; } 2>&1 | tail -1)
    awk -v t="$t" 'BEGIN { split(t, p, " "); printf "%.3f\n", p[1] + p[2] }'
}

# The median of the numbers on standard input, one a line; of an even
# count, the mean of the middle two.
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
