#!/usr/bin/env bash
# Speaks a short sermon of our own words sentence by sentence with espeak-ng,
# measures each piece with soxi, joins them with sox into sermon.wav and an
# MP3 copy, and writes the timed transcript ("[m:ss] …") beside them.
set -euo pipefail
out="$1"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sentences=(
  "Good morning, and welcome to this short teaching on the love of God."
  "Turn with me to John 3:16, where we read that God so loved the world that he gave his only begotten Son."
  "The love of God is not a feeling that comes and goes; it is a gift that was given once for all."
  "Paul says the same in Romans 8:28, that all things work together for good to them that love God."
  "That promise does not say that every thing is good, but that God works in every thing for good."
  "So this week, when trouble comes, remember the purpose of God and trust him with the day in front of you."
)

pieces=()
elapsed=0.0
: > "$work/transcript.txt"
for i in "${!sentences[@]}"; do
  piece="$work/piece_$i.wav"
  espeak-ng -s 165 -w "$piece" "${sentences[$i]}"
  sox "$piece" -r 44100 -c 1 -b 16 "$work/norm_$i.wav"
  seconds="$(awk -v t="$elapsed" 'BEGIN { printf "%d", t }')"
  printf '[%d:%02d] %s\n' $((seconds / 60)) $((seconds % 60)) "${sentences[$i]}" >> "$work/transcript.txt"
  length="$(soxi -D "$work/norm_$i.wav")"
  elapsed="$(awk -v t="$elapsed" -v l="$length" 'BEGIN { printf "%.3f", t + l }')"
  pieces+=("$work/norm_$i.wav")
done
sox "${pieces[@]}" "$out/sermon.wav"
sox "$out/sermon.wav" "$out/sermon.mp3"
cp "$work/transcript.txt" "$out/sermon.txt"
