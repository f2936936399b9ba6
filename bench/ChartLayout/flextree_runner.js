// Lays out one tree with d3-flextree and prints the median time of the
// layout call alone, in milliseconds, after a warm-up.
//   node flextree_runner.js tree.json runs
'use strict';
const fs = require('fs');
const { flextree } = require('d3-flextree');

const data = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const runs = Math.max(1, parseInt(process.argv[3] || '5', 10));
const layout = flextree();
const times = [];
for (let i = 0; i <= runs; ++i) {
  const tree = layout.hierarchy(data);
  const start = process.hrtime.bigint();
  layout(tree);
  const end = process.hrtime.bigint();
  if (i > 0) times.push(Number(end - start) / 1e6);
}
times.sort((a, b) => a - b);
console.log(times[Math.floor(times.length / 2)].toFixed(3));
