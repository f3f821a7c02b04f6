# Sourced by scripts/test.sh: runs the test command's stages one by one and
# prints, when the command ends (passed or not), how long each took.
#
#   stage NAME COMMAND [ARGS...]   runs one stage; a failure ends the run
#   stages_on_exit RETRY_LOG       prints the summary at exit, with the
#                                  count of the lines in RETRY_LOG
#   stages_passed                  marks the run as passed

stage_lines=()
stage_current=""
stage_result="FAILED"
stage_started_at=$SECONDS

stage() {
  local name=$1
  shift
  echo "== $name"
  stage_current=$name
  local begun=$SECONDS
  "$@"
  stage_lines+=("$(printf '%6ds  %s' $((SECONDS - begun)) "$name")")
  stage_current=""
}

stages_passed() {
  stage_result="passed"
}

stages_summary() {
  local retries_log=$1
  echo
  echo "== stage times"
  local line
  for line in "${stage_lines[@]}"; do
    echo "$line"
  done
  if [ -n "$stage_current" ]; then
    echo "  (failed in: $stage_current)"
  fi
  printf '%6ds  %s\n' $((SECONDS - stage_started_at)) "in all"
  local retries=0
  if [ -f "$retries_log" ]; then
    retries=$(grep -c . "$retries_log" || true)
  fi
  echo "Wine starts tried again because they never reached the program: $retries"
  if [ "$retries" -gt 0 ]; then
    sed 's/^/  /' "$retries_log"
  fi
  echo "== test command $stage_result"
}

stages_on_exit() {
  # shellcheck disable=SC2064  # the log's name is fixed now
  trap "stages_summary '$1'" EXIT
}
