#!/usr/bin/env bash
# Writes the game's video clips: one short test picture per clip name that the levels and the
# tutorial play (the "clipName" fields under assets/), plus "Sample", the clip the tests and the
# demo play, into assets/Video/<name>.webm; and a VP9 clip and a clip with sound for the player's
# tests into tests/data/video.
# Needs Debian's ffmpeg (apt-get install ffmpeg). Commit what it writes: the build and the tests
# never run ffmpeg.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
command -v ffmpeg >/dev/null || { echo "make_clips: ffmpeg is not installed (apt-get install ffmpeg)" >&2; exit 1; }

# Read whole, not piped into grep -q: an early exit would fail the pipe and drop the text.
filters="$(ffmpeg -hide_banner -filters 2>/dev/null)"

names="$( { grep -rhoE '"clipName"[[:space:]]*:[[:space:]]*"[^"]+"' "$root/assets" 2>/dev/null || true; } |
          sed -E 's/.*"([^"]+)"$/\1/'; echo Sample)"
names="$(printf '%s\n' "$names" | sort -u)"

# clip <file> <label> <codec> <width> <height> <seconds>
clip() {
  local file=$1 label=$2 codec=$3 width=$4 height=$5 seconds=$6
  local text=""
  if [[ "$filters" == *" drawtext "* ]] && [ -f "$font" ]; then
    text=",drawtext=fontfile=$font:text='$label':fontcolor=white:fontsize=$((width / 8)):box=1:boxcolor=black@0.6:x=(w-tw)/2:y=h/3"
  fi
  mkdir -p "$(dirname "$file")"
  ffmpeg -hide_banner -loglevel error -y \
    -f lavfi -i "testsrc=size=${width}x${height}:rate=30:duration=${seconds}${text}" \
    -c:v "$codec" -b:v 200k -deadline good -threads 1 -pix_fmt yuv420p \
    -an -map_metadata -1 -fflags +bitexact -flags +bitexact "$file"
  echo "make_clips: $file ($(stat -c %s "$file") bytes)"
}

while IFS= read -r name; do
  case "$name" in
    */* | *..* | "") echo "make_clips: skipped the clip name '$name' (a path, not a name)" >&2; continue ;;
  esac
  clip "$root/assets/Video/$name.webm" "$name" libvpx 270 480 2
done <<<"$names"

clip "$root/tests/data/video/sample-vp9.webm" "VP9" libvpx-vp9 136 240 1

# A clip with a sound track, for the player's muted playback.
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "testsrc=size=64x64:rate=30:duration=1" -f lavfi -i "sine=frequency=440:duration=1" \
  -c:v libvpx -b:v 50k -deadline good -threads 1 -pix_fmt yuv420p -c:a libopus -b:a 16k \
  -map_metadata -1 -fflags +bitexact -flags +bitexact "$root/tests/data/video/sample-audio.webm"
echo "make_clips: $root/tests/data/video/sample-audio.webm ($(stat -c %s "$root/tests/data/video/sample-audio.webm") bytes)"
