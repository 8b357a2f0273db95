"""Pairs benchmarks named NAME/ours and NAME/peer and prints their ratio.

Time is compared by default; a benchmark that reports a counter "bytes" is
compared by that size instead (for output-size comparisons). With repetitions,
the medians are compared, since this machine is noisy."""
import json
import sys

UNIT_SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def measure(b):
    if "bytes" in b:
        return b["bytes"], "%d B" % b["bytes"]
    seconds = b["real_time"] * UNIT_SCALE[b["time_unit"]]
    return seconds, "%.3g %s" % (b["real_time"], b["time_unit"])


def main(paths):
    runs = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") == "aggregate":
                    if b.get("aggregate_name") != "median":
                        continue
                elif b.get("repetitions", 1) > 1:
                    continue
                name, _, side = b.get("run_name", b["name"]).rpartition("/")
                if side in ("ours", "peer"):
                    runs.setdefault(name, {})[side] = b
    for name, pair in runs.items():
        if "ours" not in pair or "peer" not in pair:
            continue
        ours, ours_text = measure(pair["ours"])
        peer, peer_text = measure(pair["peer"])
        ratio = ours / peer if peer else float("inf")
        print("%s: ours %s, peer %s, ratio %.3f" % (name, ours_text, peer_text, ratio))


if __name__ == "__main__":
    main(sys.argv[1:])
