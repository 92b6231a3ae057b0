# SPDX-License-Identifier: MIT
"""The figures that scripts/lib/window-probe.sh collected: one line per run,
"NAME RUN key=value ...", run 0 being the warm-up."""

import statistics


def read_samples(path):
    """{name: [{key: value}, one per measured run]}; notes each run whose
    program did not end with exit code 0."""
    samples = {}
    with open(path) as results:
        for line in results:
            name, run, *fields = line.split()
            if run == "0":
                continue  # warm-up
            values = dict(field.split("=") for field in fields)
            if values["exit"] != "0":
                print(f"note: {name} run {run} ended with exit code {values['exit']}")
            samples.setdefault(name, []).append({key: float(value) for key, value in values.items()})
    return samples


def figure(samples, name, key, scale=1.0):
    """Median, minimum and maximum of one figure of one program."""
    values = [sample[key] * scale for sample in samples[name]]
    return statistics.median(values), min(values), max(values)
