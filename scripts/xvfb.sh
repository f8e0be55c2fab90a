# Sourced by the scripts: starts a private Xvfb on a free display number and stops it by PID.
# velmora_start_xvfb fails (non-zero, with a message) when Xvfb does not come up, so that a
# caller under `set -e` stops instead of running windows without a display.
velmora_start_xvfb() {
    local fdfile display log
    fdfile=$(mktemp)
    log=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fdfile" >"$log" 2>&1 &
    VELMORA_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$fdfile" ] && break
        kill -0 "$VELMORA_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    display=$(head -n1 "$fdfile")
    rm -f "$fdfile"
    if [ -z "$display" ] || ! kill -0 "$VELMORA_XVFB_PID" 2>/dev/null; then
        echo "Xvfb did not start (no display number within 5 s, or it exited). Its output:" >&2
        cat "$log" >&2
        rm -f "$log"
        velmora_stop_xvfb
        return 1
    fi
    rm -f "$log"
    export DISPLAY=":$display"
}
velmora_stop_xvfb() {
    if [ -n "${VELMORA_XVFB_PID:-}" ]; then
        kill "$VELMORA_XVFB_PID" 2>/dev/null || true
        wait "$VELMORA_XVFB_PID" 2>/dev/null || true
    fi
    VELMORA_XVFB_PID=""
    return 0
}
