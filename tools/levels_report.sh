#!/usr/bin/env bash
# Plays the game's thirty levels with the autoplay bot at a run of seeds, in
# parallel, and writes its figures into the bot's columns of docs/levels.md
# (Completed, Time (s), Shots, Hits, Lowest health, Deaths) and the line
# under the table that says which seeds were played: the rest of the table is
# left as it stands. Each level runs as the CI's level tests run it
# (tests/levels/CMakeLists.txt): from the menu's road, with its time limit.
# A level's figures are its worst over the seeds: the seeds it was completed
# on (and the first that failed, with why), the longest time, the most shots,
# the fewest hits, the lowest health, the deaths added up.
#
#   tools/levels_report.sh [BUILD_DIR [FIRST LAST]]   # default: build 1 10, the CI's seeds
#
# Exit status 0 when every level was completed at every seed, 1 when one was
# not (the table is written either way), 2 when the program, the table or the
# seeds are wrong.
#
# With --human first, it plays them with the bot's human skill
# (`--skill human`) instead, by default at seeds 1 to 20, and writes the
# table of the section "The human profile" of docs/levels.md: per level the
# seeds won out of those played, the median of the player's lowest health
# (0 for a death), the level's band and whether the level is inside it. The
# bands are the section's own table's, by level number; the exit status is 0
# when every level is inside its band, 1 when one is not.
set -euo pipefail
cd "$(dirname "$0")/.."
human=0
if [[ "${1:-}" == "--human" ]]; then
  human=1
  shift
fi
build="${1:-build}"
first="${2:-1}"
last="${3:-$((human ? 20 : 10))}"
program="$build/src/app/strikeline"
table="docs/levels.md"
[[ -x "$program" ]] || { echo "levels_report: no program at $program (build it first)" >&2; exit 2; }
[[ -f "$table" ]] || { echo "levels_report: no $table" >&2; exit 2; }
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$first" -le "$last" ]] ||
  { echo "levels_report: seeds FIRST LAST are whole numbers, FIRST at most LAST, got \"$first\" \"$last\"" >&2; exit 2; }

# The limits, as the level tests have them.
read -r -a limits <<<"$(sed -n '/set(STRIKELINE_LEVEL_LIMITS/,/)/p' tests/levels/CMakeLists.txt |
  tr -cs '0-9' ' ')"
[[ ${#limits[@]} -eq 30 ]] || { echo "levels_report: tests/levels has not 30 limits" >&2; exit 2; }

skill=perfect
[[ "$human" -eq 0 ]] || skill=human
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
jobs="$(nproc 2>/dev/null || echo 2)"
for env in 1 2 3; do
  for level in $(seq 1 10); do
    for seed in $(seq "$first" "$last"); do
      echo "$env $level $seed ${limits[$(((env - 1) * 10 + level - 1))]} $skill"
    done
  done
done | xargs -P "$jobs" -n 5 sh -c \
  '"$0" --autoplay "$1" "$2" --seed "$3" --time-limit "$4" --skill "$5" --json > "'"$results"'/$1_$2_$3.json" 2>/dev/null || true' \
  "$program"

# One figure of a report line: `field NAME FILE`.
field() { sed -n "s/.*\"$1\": \([^,}]*\).*/\1/p" "$2" | tr -d '"'; }

if [[ "$first" -eq "$last" ]]; then seeds="seed $first"; else seeds="seeds $first to $last"; fi
played=$((last - first + 1))

if [[ "$human" -eq 1 ]]; then
  # The bands: the rows "| Levels A to B | MIN to MAX % | LOW to HIGH |" of
  # the section's first table.
  bands="$(awk -F'|' '
    /^## / { section = ($0 ~ /^## The human profile/) }
    section && /^\| Levels [0-9]+ to [0-9]+ \|/ {
      n = split($2 " " $3 " " $4, w, /[^0-9]+/); out = ""
      for (i = 1; i <= n; i++) if (w[i] != "") out = out " " w[i]
      print out
    }' "$table")"
  [[ -n "$bands" ]] || { echo "levels_report: no bands in \"The human profile\" of $table" >&2; exit 2; }
  rows="$results/rows"
  : >"$rows"
  all=0
  for env in 1 2 3; do
    for level in $(seq 1 10); do
      won=0 healths=""
      for seed in $(seq "$first" "$last"); do
        f="$results/${env}_${level}_${seed}.json"
        if [[ ! -s "$f" ]]; then healths="$healths 0"; continue; fi
        [[ "$(field completed "$f")" == true ]] && won=$((won + 1))
        healths="$healths $(field lowestHealth "$f")"
      done
      median="$(tr ' ' '\n' <<<"$healths" | sed '/^$/d' | sort -g |
        awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%g", m }')"
      rate=$((won * 100 / played))
      band="$(awk -v l="$level" '$1 <= l && l <= $2 { print; exit }' <<<"$bands")"
      [[ -n "$band" ]] || { echo "levels_report: no band for level $level" >&2; exit 2; }
      read -r _ _ wmin wmax hmin hmax <<<"$band"
      verdict="$(awk -v r="$rate" -v m="$median" -v a="$wmin" -v b="$wmax" -v c="$hmin" -v d="$hmax" 'BEGIN {
        why = ""
        if (r < a) why = "too hard: wins under " a " %"
        else if (r > b) why = "too easy: wins over " b " %"
        if (m < c) why = why (why == "" ? "" : "; ") "median health under " c
        else if (m > d) why = why (why == "" ? "" : "; ") "median health over " d
        print (why == "" ? "yes" : "no, " why) }')"
      [[ "$verdict" == yes ]] || all=1
      echo "$env $level|$won of $played ($rate %)|$median|$wmin to $wmax %, health $hmin to $hmax|$verdict" >>"$rows"
    done
  done
  if [[ "$all" -eq 0 ]]; then outcome="every level inside its band"; else outcome="not every level inside its band"; fi
  # The section's rows start "| ENV Name LEVEL |"; its line "Last human run:" says what was played.
  awk -F'|' -v OFS='|' -v rows="$rows" -v seeds="$seeds" -v outcome="$outcome" '
    BEGIN { while ((getline line < rows) > 0) { split(line, p, "|"); figures[p[1]] = line } }
    /^## / { section = ($0 ~ /^## The human profile/) }
    section && /^\| [1-3] [A-Za-z]+ [0-9]+ \|/ {
      split($2, e, " "); key = e[1] " " e[3]
      if (key in figures && NF >= 7) {
        split(figures[key], f, "|")
        for (i = 2; i <= 5; i++) $(i + 1) = " " f[i] " "
      }
    }
    section && /^Last human run: / { $0 = "Last human run: " seeds " (`tools/levels_report.sh --human`): " outcome "." }
    { print }
  ' "$table" >"$results/levels.md"
  cp "$results/levels.md" "$table"
  echo "levels_report: wrote the human profile's figures of 30 levels at $seeds into $table"
  exit "$all"
fi

all=0
rows="$results/rows"
: >"$rows"
for env in 1 2 3; do
  for level in $(seq 1 10); do
    done_=0 failed="" time_="" shots="" hits="" health="" deaths=0
    for seed in $(seq "$first" "$last"); do
      f="$results/${env}_${level}_${seed}.json"
      if [[ ! -s "$f" ]]; then
        [[ -n "$failed" ]] || failed="seed $seed: no report"
        continue
      fi
      if [[ "$(field completed "$f")" == true ]]; then
        done_=$((done_ + 1))
      else
        [[ -n "$failed" ]] || failed="seed $seed: $(field reason "$f")"
      fi
      time_="$(awk -v a="$time_" -v b="$(field seconds "$f")" 'BEGIN { print (a == "" || b + 0 > a + 0) ? b : a }')"
      s="$(field shots "$f")" h="$(field hits "$f")" l="$(field lowestHealth "$f")"
      [[ -z "$shots" || "$s" -gt "$shots" ]] && shots="$s"
      [[ -z "$hits" || "$h" -lt "$hits" ]] && hits="$h"
      [[ -z "$health" || "$l" -lt "$health" ]] && health="$l"
      deaths=$((deaths + $(field deaths "$f")))
    done
    if [[ "$done_" -eq "$played" ]]; then
      cell="yes, $done_ of $played"
    else
      cell="no, $done_ of $played ($failed)"
      all=1
    fi
    echo "$env $level|$cell|$time_|$shots|$hits|$health|$deaths" >>"$rows"
  done
done

if [[ "$all" -eq 0 ]]; then outcome="every level completed at every seed"; else outcome="not every level completed at every seed"; fi

# The table's rows start "| ENV Name | LEVEL |"; their last six cells are the
# bot's. The line under the table starting "Last run:" says what was played.
awk -F'|' -v OFS='|' -v rows="$rows" -v seeds="$seeds" -v outcome="$outcome" '
  BEGIN { while ((getline line < rows) > 0) { split(line, p, "|"); figures[p[1]] = line } }
  /^\| [1-3] [A-Za-z]+ \| *[0-9]+ *\|/ {
    split($2, e, " "); level = $3; gsub(/ /, "", level); key = e[1] " " level
    if (key in figures && NF >= 8) {
      n = split(figures[key], f, "|")
      for (i = 2; i <= 7; i++) $(NF - 8 + i) = " " f[i] " "
    }
  }
  /^Last run: / { $0 = "Last run: " seeds " (`tools/levels_report.sh`): " outcome "." }
  { print }
' "$table" >"$results/levels.md"
cp "$results/levels.md" "$table"
echo "levels_report: wrote the bot's figures of 30 levels at $seeds into $table"
exit "$all"
