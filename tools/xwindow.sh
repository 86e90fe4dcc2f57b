#!/usr/bin/env bash
# A virtual display with a window manager, for looking at the program in a
# real window during development:
#   tools/xwindow.sh start N        Xvfb :N (1600x900) with openbox
#   tools/xwindow.sh shot N out.png screenshot of the whole display
#   tools/xwindow.sh stop N
# Then run the program with DISPLAY=:N and an XDG_CONFIG_HOME of your own
# (preferences.ini and .env live there), drive it with xdotool.
set -euo pipefail
cmd="${1:-}"; n="${2:-99}"
need=(xvfb openbox x11-apps x11-utils xdotool netpbm)
missing=()
for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi
case "$cmd" in
start)
    Xvfb ":$n" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
    echo $! > "/tmp/xwindow-$n.pid"
    for _ in $(seq 50); do xdpyinfo -display ":$n" >/dev/null 2>&1 && break; sleep 0.1; done
    DISPLAY=":$n" openbox >/dev/null 2>&1 &
    echo $! >> "/tmp/xwindow-$n.pid"
    echo "export DISPLAY=:$n"
    ;;
shot)
    out="${3:?output png}"
    # Xvfb can show a window opened over another (a dialog, a menu) as black
    # on the root while the window itself holds its picture: each window
    # shown is read on its own and pasted over the root's picture at its
    # place, the largest first, so that dialogs and menus land on top; a
    # window that reads back all black is left out.
    tmpd="$(mktemp -d)"
    xwd -root -silent -display ":$n" | xwdtopnm 2>/dev/null > "$tmpd/root.pnm"
    for w in $(DISPLAY=":$n" xdotool search --onlyvisible --name "" 2>/dev/null); do
        info="$(xwininfo -display ":$n" -id "$w" 2>/dev/null)" || continue
        x="$(echo "$info" | awk '/Absolute upper-left X/{print $4}')"
        y="$(echo "$info" | awk '/Absolute upper-left Y/{print $4}')"
        ww="$(echo "$info" | awk '/Width:/{print $2}')"
        hh="$(echo "$info" | awk '/Height:/{print $2}')"
        [ "${ww:-0}" -ge 20 ] && [ "${hh:-0}" -ge 20 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || continue
        echo "$((ww * hh)) $w $x $y"
    done | sort -rn | while read -r _ w x y; do
        if xwd -silent -display ":$n" -id "$w" 2>/dev/null | xwdtopnm 2>/dev/null > "$tmpd/win.pnm" \
            && [ -s "$tmpd/win.pnm" ] \
            && [ "$(pamsumm -max -brief "$tmpd/win.pnm" 2>/dev/null || echo 0)" != "0" ]; then
            pnmpaste "$tmpd/win.pnm" "$x" "$y" "$tmpd/root.pnm" > "$tmpd/both.pnm" 2>/dev/null \
                && mv "$tmpd/both.pnm" "$tmpd/root.pnm"
        fi
    done
    pnmtopng < "$tmpd/root.pnm" > "$out"
    rm -rf "$tmpd"
    echo "$out"
    ;;
stop)
    [ -f "/tmp/xwindow-$n.pid" ] && xargs kill < "/tmp/xwindow-$n.pid" 2>/dev/null || true
    rm -f "/tmp/xwindow-$n.pid"
    ;;
*)
    sed -n '2,9p' "$0"; exit 2 ;;
esac
