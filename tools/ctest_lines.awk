# Reads ctest's output and prints it in lines that fit a terminal of `width` columns: one short
# line a test ("  12/281 Passed   0.05 s  NAME", the name cut to fit), a failed test's own output
# as ctest gives it, none of ctest's "Start" lines or its padding. At the end it writes the
# counts for tools/test.sh to add up, "PASSED FAILED SKIPPED", to the file `counts`.
#   ctest ... | awk -v width=100 -v counts=FILE -f tools/ctest_lines.awk
function cut(text, room) {
  return length(text) <= room ? text : substr(text, 1, room - 3) "..."
}
BEGIN { if (width < 40) width = 100; passed = failed = skipped = 0 }
/^ *Start +[0-9]+: / { next }
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  line = $0
  sub(/^ */, "", line)
  progress = line; sub(/ .*/, "", progress)
  name = line; sub(/^[^:]*: /, "", name); sub(/ \.\.\.*.*$/, "", name); sub(/ +\*\*\*.*$/, "", name)
  time = ""
  if (match(line, /[0-9.]+ sec *$/)) { time = substr(line, RSTART, RLENGTH); sub(/ sec */, " s", time) }
  if (line ~ /Passed +[0-9.]+ sec/) { status = "Passed"; passed++ }
  else if (line ~ /Skipped|Not Run.*Disabled/) { status = "Skipped"; skipped++ }
  else { status = "FAILED"; failed++ }
  head = sprintf("%9s %-7s %8s  ", progress, status, time)
  print head cut(name, width - length(head))
  next
}
/^[0-9]+% tests passed/ || /^Total Test time/ || /^Label Time Summary/ || /^(live|[a-z]+) += .*sec\*proc/ { next }
/^The following tests (FAILED|did not run):/ { listing = 1; print; next }
listing && /^[ \t]+[0-9]+ - / { print cut($0, width); next }
{ listing = 0; print }
END { print passed, failed, skipped > counts }
