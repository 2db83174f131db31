#!/usr/bin/env bash
# Plays the game's thirty levels with the autoplay bot, in parallel, and
# writes its figures into the bot's columns of docs/levels.md (Completed,
# Time (s), Shots, Hits, Lowest health, Deaths): the rest of the table is
# left as it stands. Each level runs as the CI's level tests run it
# (tests/levels/CMakeLists.txt): from the menu's road, seed 3, with its time
# limit.
#
#   tools/levels_report.sh [BUILD_DIR]      # default: build
#
# Exit status 0 when every level was completed, 1 when one was not (the table
# is written either way), 2 when the program or the table is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
program="$build/src/app/strikeline"
table="docs/levels.md"
[[ -x "$program" ]] || { echo "levels_report: no program at $program (build it first)" >&2; exit 2; }
[[ -f "$table" ]] || { echo "levels_report: no $table" >&2; exit 2; }

# The limits, as the level tests have them.
read -r -a limits <<<"$(sed -n '/set(STRIKELINE_LEVEL_LIMITS/,/)/p' tests/levels/CMakeLists.txt |
  tr -cs '0-9' ' ')"
[[ ${#limits[@]} -eq 30 ]] || { echo "levels_report: tests/levels has not 30 limits" >&2; exit 2; }

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
jobs="$(nproc 2>/dev/null || echo 2)"
for env in 1 2 3; do
  for level in $(seq 1 10); do
    echo "$env $level ${limits[$(((env - 1) * 10 + level - 1))]}"
  done
done | xargs -P "$jobs" -n 3 sh -c \
  '"$0" --autoplay "$1" "$2" --seed 3 --time-limit "$3" --json > "'"$results"'/$1_$2.json" 2>/dev/null || true' \
  "$program"

# One figure of a report line: `field NAME FILE`.
field() { sed -n "s/.*\"$1\": \([^,}]*\).*/\1/p" "$2" | tr -d '"'; }

all=0
rows="$results/rows"
: >"$rows"
for env in 1 2 3; do
  for level in $(seq 1 10); do
    f="$results/${env}_${level}.json"
    if [[ ! -s "$f" ]]; then
      echo "$env $level|no report|||||" >>"$rows"
      all=1
      continue
    fi
    if [[ "$(field completed "$f")" == true ]]; then done_="yes"; else done_="no: $(field reason "$f")"; all=1; fi
    echo "$env $level|$done_|$(field seconds "$f")|$(field shots "$f")|$(field hits "$f")|$(field lowestHealth "$f")|$(field deaths "$f")" >>"$rows"
  done
done

# The table's rows start "| ENV Name | LEVEL |"; their last six cells are the bot's.
awk -F'|' -v OFS='|' -v rows="$rows" '
  BEGIN { while ((getline line < rows) > 0) { split(line, p, "|"); figures[p[1]] = line } }
  /^\| [1-3] [A-Za-z]+ \| *[0-9]+ *\|/ {
    split($2, e, " "); level = $3; gsub(/ /, "", level); key = e[1] " " level
    if (key in figures && NF >= 8) {
      n = split(figures[key], f, "|")
      for (i = 2; i <= 7; i++) $(NF - 8 + i) = " " f[i] " "
    }
  }
  { print }
' "$table" >"$results/levels.md"
cp "$results/levels.md" "$table"
echo "levels_report: wrote the bot's figures of 30 levels into $table"
exit "$all"
