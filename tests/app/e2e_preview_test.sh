#!/usr/bin/env bash
# The Live Preview in the real program under a window manager: open it with Ctrl+L, drag the
# Wheel-1 RPM slider and see the whole figure follow, scrub it, Fit Figure then Complete
# Figure, and zoom the figure pane, checking each step on a screenshot.
#   e2e_preview_test.sh path/to/trochodraw
set -uo pipefail
program="${1:?usage: e2e_preview_test.sh path/to/trochodraw}"
for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

e2e_name="trochodraw-e2e-preview"
e2e_first_display=140
e2e_window_manager=openbox
# shellcheck source=e2e_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"
sleep 1

# With a window manager the program's visible window is the one to move.
main="$(xdotool search --onlyvisible --name '^Trochodraw$' | head -1)"
[ -n "$main" ] || fail "no visible main window"
xdotool windowmove --sync "$main" 0 0 2>/dev/null
sleep 0.5

crop() { convert "$work/shot.png" -crop "$1x$2+$3+$4" +repage "$work/$5.png"; }
differ() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | cut -d' ' -f1; }
# Regions of the screen (W H X Y) once the windows are placed: the preview's picture and the
# figure pane's visible part.
preview=(480 230 405 715)
pane=(560 400 385 165)
# The Wheel-1 RPM slider's track, left and right, on the main window's settings bar.
rpm_y=131
rpm_right=631

# Figure > Live Preview by its shortcut, placed below the main window.
opened=""
for attempt in 1 2 3; do
  xdotool windowactivate --sync "$main" 2>/dev/null
  xdotool key --clearmodifiers ctrl+l
  if wait_for 5 xdotool search --onlyvisible --name '^Live Preview'; then opened=1; break; fi
done
[ -n "$opened" ] || fail "Ctrl+L did not open the Live Preview"
pw="$(xdotool search --onlyvisible --name '^Live Preview' | head -1)"
xdotool windowsize --sync "$pw" 520 330 2>/dev/null
xdotool windowmove --sync "$pw" 380 670 2>/dev/null
sleep 2
shot
cp "$work/shot.png" "$work/opened.png"
share="$(dark_share "${preview[@]}")"
echo "preview opened: dark share $share"
above "$share" 0.05 || fail "the preview shows no figure"
crop "${preview[@]}" before

# Drag the Wheel-1 RPM slider leftwards in steps; the preview follows while it moves.
xdotool mousemove "$rpm_right" "$rpm_y"
sleep 0.2
shot
crop 150 30 500 116 slider_before
xdotool mousedown 1
followed=0
prev=before
for x in $(seq $((rpm_right - 4)) -4 $((rpm_right - 48))); do
  xdotool mousemove "$x" "$rpm_y"
  sleep 0.15
  shot
  crop "${preview[@]}" during
  [ "$(differ "$prev" during)" -gt 200 ] && followed=$((followed + 1))
  cp "$work/during.png" "$work/prev.png"
  prev=prev
done
xdotool mouseup 1
sleep 2
shot
cp "$work/shot.png" "$work/dragged.png"
crop 150 30 500 116 slider_after
crop "${preview[@]}" after
moved="$(differ slider_before slider_after)"
echo "slider moved: $moved pixels changed; the preview changed $followed times during the drag"
above "$moved" 50 || fail "the drag did not move the Wheel-1 RPM slider"
above "$followed" 3 || fail "the preview did not follow the drag"
above "$(differ before after)" 500 || fail "the preview does not show the new figure"

# Scrub to about a third: the picture turns faint where the pen has not been yet.
eval "$(xdotool getwindowgeometry --shell "$pw")"
full="$(dark_share "${preview[@]}")"
xdotool windowactivate --sync "$pw" 2>/dev/null
xdotool key --clearmodifiers alt+d
xdotool key --clearmodifiers Home
for i in 1 2 3; do xdotool key --clearmodifiers Page_Up; done
sleep 1.5
shot
cp "$work/shot.png" "$work/scrubbed.png"
part="$(dark_share "${preview[@]}")"
echo "scrubbed: dark share $part (whole $full)"
awk -v a="$part" -v b="$full" 'BEGIN { exit !(a < b * 0.9) }' || fail "scrubbing did not fade the rest of the figure"
xdotool key --clearmodifiers End
sleep 1

# Back to Mobius's speed, typed into the Wheel-1 RPM spin (its near closure is short), then
# Fit Figure, Clear Figure and Complete Figure, taking the offered near closure.
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool mousemove 679 136 click 1
xdotool key --clearmodifiers ctrl+a
xdotool type 77.6
xdotool key Return
sleep 1
xdotool windowactivate --sync "$pw" 2>/dev/null
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool mousemove 785 614 click 1
sleep 0.5
shot
cp "$work/shot.png" "$work/fitted.png"
xdotool windowactivate --sync "$pw" 2>/dev/null
xdotool key --clearmodifiers alt+c
sleep 1
xdotool key Return
done_run=""
for i in $(seq 1 120); do
  sleep 0.5
  if ! xdotool search --onlyvisible --name '^Complete Figure$' >/dev/null 2>&1; then done_run=1; break; fi
done
[ -n "$done_run" ] || fail "Complete Figure did not finish"
sleep 1
shot
cp "$work/shot.png" "$work/completed.png"
filled="$(dark_share "${pane[@]}")"
echo "figure pane after Fit Figure and Complete Figure: dark share $filled"
above "$filled" 0.15 || fail "the completed figure does not fill the figure pane"

# Zoom the figure pane out twice: the whole figure at half size, the rest of the pane empty.
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key --clearmodifiers ctrl+minus
sleep 0.3
xdotool key --clearmodifiers ctrl+minus
sleep 1
shot
cp "$work/shot.png" "$work/zoomed.png"
right=(200 150 750 410)
zoomed_right="$(dark_share "${right[@]}")"
zoomed="$(dark_share "${pane[@]}")"
echo "zoomed out: pane dark share $zoomed, its lower right $zoomed_right"
above "$filled" "$zoomed" || fail "zooming out did not shrink the figure in the pane"
above 0.01 "$zoomed_right" || fail "zooming out left the pane's lower right drawn"
xdotool key --clearmodifiers ctrl+0
sleep 1
shot
back="$(dark_share "${pane[@]}")"
echo "actual size again: dark share $back"
above "$back" "$zoomed" || fail "Ctrl+0 did not bring the figure back to its size"

if [ -n "${TROCHODRAW_E2E_SHOTS:-}" ]; then
  mkdir -p "$TROCHODRAW_E2E_SHOTS" && cp "$work/opened.png" "$work/dragged.png" "$work/scrubbed.png" \
    "$work/completed.png" "$work/zoomed.png" "$TROCHODRAW_E2E_SHOTS/"
fi
echo "PASS: Ctrl+L opened the preview, it followed the RPM drag, scrubbed, Fit and Complete Figure filled the pane, the pane zoomed"
exit 0
