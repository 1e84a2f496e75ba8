// Draws the report from the data pendolux-stats put into #pendolux-data.
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('pendolux-data').textContent);
  var UNIT = 40, GAP = 3;

  function text(id, value) { document.getElementById(id).textContent = value; }
  function metres(cm) { return cm.map(function (v) { return v / 100; }); }

  text('source', data.source);
  text('period', data.records === 0 ? 'Keine Einträge im gewählten Zeitraum.'
    : data.first + ' bis ' + data.last + ', ' + data.records + (data.records === 1 ? ' Eintrag' : ' Einträge'));
  text('total-distance', data.total.distance_text);
  text('total-clicks', String(data.total.clicks));
  text('total-keystrokes', String(data.total.keystrokes));

  // Charts ---------------------------------------------------------------
  var colours = { distance: '#008cc8', keystrokes: '#e8743b', clicks: '#5aa454' };
  function barChart(id, labels, datasets, unit) {
    return new Chart(document.getElementById(id), {
      type: 'bar',
      data: { labels: labels, datasets: datasets },
      options: {
        animation: false, responsive: true, maintainAspectRatio: false,
        plugins: { legend: { display: datasets.length > 1 } },
        scales: { y: { beginAtZero: true, title: { display: !!unit, text: unit } } }
      }
    });
  }
  function dataset(label, values, colour) {
    return { label: label, data: values, backgroundColor: colour, borderColor: colour, borderWidth: 0 };
  }
  var hourLabels = [];
  for (var h = 0; h < 24; h++) hourLabels.push((h < 10 ? '0' : '') + h + ' Uhr');
  barChart('chart-day-distance', data.days.labels, [dataset('Strecke', metres(data.days.distance_cm), colours.distance)], 'm');
  barChart('chart-day-counts', data.days.labels, [
    dataset('Tastenanschläge', data.days.keystrokes, colours.keystrokes),
    dataset('Mausklicks', data.days.clicks, colours.clicks)]);
  barChart('chart-hour-distance', hourLabels, [dataset('Strecke', metres(data.hours.distance_cm), colours.distance)], 'm');
  barChart('chart-hour-counts', hourLabels, [
    dataset('Tastenanschläge', data.hours.keystrokes, colours.keystrokes),
    dataset('Mausklicks', data.hours.clicks, colours.clicks)]);

  // Heatmap --------------------------------------------------------------
  // A row lists keys as [label, code, width in key units]; a bare number is a gap.
  // Code null: a key the log does not track. 'rshift': right Shift, which the
  // log only holds as both Shifts (16) minus the left one (160).
  var functionRow = [['Esc', 27], 1, ['F1', 112], ['F2', 113], ['F3', 114], ['F4', 115], 0.5,
    ['F5', 116], ['F6', 117], ['F7', 118], ['F8', 119], 0.5, ['F9', 120], ['F10', 121], ['F11', 122], ['F12', 123]];
  function letters(text) {
    return text.split('').map(function (c) { return [c, c.charCodeAt(0)]; });
  }
  function digits() {
    return '1234567890'.split('').map(function (c) { return [c, c.charCodeAt(0)]; });
  }
  var bottomRow = [['Strg', 162, 1.5], ['Win', null, 1.25], ['Alt', 164, 1.25], ['Leertaste', 32, 5.75],
    ['Alt Gr', 165, 1.25], ['Win', null, 1.25], ['Menü', null, 1.25], ['Strg', 163, 1.5]];
  var layouts = {
    de: [
      functionRow,
      [['^', 220]].concat(digits(), [['ß', 219], ['´', 221], ['⟵', 8, 2]]),
      [['Tab', 9, 1.5]].concat(letters('QWERTZUIOP'), [['Ü', 186], ['+', 187], ['Eingabe', 13, 1.5]]),
      [['Feststell', 20, 1.75]].concat(letters('ASDFGHJKL'), [['Ö', 192], ['Ä', 222], ['#', 191], ['↵', 13, 1.25]]),
      [['Umschalt', 160, 1.25], ['<', 226]].concat(letters('YXCVBNM'), [[',', 188], ['.', 190], ['-', 189], ['Umschalt', 'rshift', 2.75]]),
      bottomRow
    ],
    us: [
      functionRow,
      [['`', 192]].concat(digits(), [['-', 189], ['=', 187], ['⟵', 8, 2]]),
      [['Tab', 9, 1.5]].concat(letters('QWERTYUIOP'), [['[', 219], [']', 221], ['\\', 220, 1.5]]),
      [['Caps', 20, 1.75]].concat(letters('ASDFGHJKL'), [[';', 186], ["'", 222], ['Enter', 13, 2.25]]),
      [['Shift', 160, 2.25]].concat(letters('ZXCVBNM'), [[',', 188], ['.', 190], ['/', 191], ['Shift', 'rshift', 2.75]]),
      bottomRow
    ]
  };
  // Keys beside the main block, the same on both layouts: [label, code, x, y, w, h] in key units.
  var blockX = 15.5, padX = 19;
  var sideKeys = [
    ['Druck', 44, blockX, 0], ['Rollen', 145, blockX + 1, 0], ['Pause', 19, blockX + 2, 0],
    ['Einfg', 45, blockX, 1.25], ['Pos1', 36, blockX + 1, 1.25], ['Bild↑', 33, blockX + 2, 1.25],
    ['Entf', 46, blockX, 2.25], ['Ende', 35, blockX + 1, 2.25], ['Bild↓', 34, blockX + 2, 2.25],
    ['↑', 38, blockX + 1, 4.25], ['←', 37, blockX, 5.25], ['↓', 40, blockX + 1, 5.25], ['→', 39, blockX + 2, 5.25],
    ['Num', 144, padX, 1.25], ['/', 111, padX + 1, 1.25], ['*', 106, padX + 2, 1.25], ['-', 109, padX + 3, 1.25],
    ['7', 103, padX, 2.25], ['8', 104, padX + 1, 2.25], ['9', 105, padX + 2, 2.25], ['+', 107, padX + 3, 2.25, 1, 2],
    ['4', 100, padX, 3.25], ['5', 101, padX + 1, 3.25], ['6', 102, padX + 2, 3.25],
    ['1', 97, padX, 4.25], ['2', 98, padX + 1, 4.25], ['3', 99, padX + 2, 4.25], ['Enter', null, padX + 3, 4.25, 1, 2],
    ['0', 96, padX, 5.25, 2], [',', 110, padX + 2, 5.25]
  ];

  function presses(code) {
    if (code === null) return null;
    if (code === 'rshift') return Math.max(0, (data.keys['16'] || 0) - (data.keys['160'] || 0));
    return data.keys[String(code)] || 0;
  }
  var stops = [[255, 245, 214], [254, 217, 118], [253, 141, 60], [227, 26, 28], [128, 0, 38]];
  // Square root spreads the rarely pressed keys; the most pressed key gets the last stop.
  function heat(count, max) {
    var t = max > 0 ? Math.sqrt(count / max) : 0;
    var at = t * (stops.length - 1), i = Math.min(Math.floor(at), stops.length - 2), f = at - i;
    var c = stops[i].map(function (v, k) { return Math.round(v + (stops[i + 1][k] - v) * f); });
    return { colour: 'rgb(' + c.join(',') + ')', dark: t > 0.6 };
  }
  function addKey(board, label, code, x, y, w, h, max) {
    var key = document.createElement('div');
    key.className = 'key';
    key.style.left = (x * UNIT + GAP) + 'px';
    key.style.top = (y * UNIT + GAP) + 'px';
    key.style.width = ((w || 1) * UNIT - GAP) + 'px';
    key.style.height = ((h || 1) * UNIT - GAP) + 'px';
    key.textContent = label;
    var count = presses(code);
    if (count === null) {
      key.classList.add('untracked');
      key.title = label + ': nicht protokolliert';
    } else {
      var look = heat(count, max);
      key.style.background = look.colour;
      key.style.color = look.dark ? '#fff' : '#222';
      key.dataset.code = String(code);
      key.dataset.presses = String(count);
      key.title = label + ': ' + count + ' Tastendrücke';
      var small = document.createElement('span');
      small.className = 'count';
      small.textContent = count;
      key.appendChild(small);
    }
    board.appendChild(key);
    return key;
  }
  function keyboardCodes(rows) {
    var codes = [];
    rows.forEach(function (row) { row.forEach(function (item) { if (typeof item !== 'number') codes.push(item[1]); }); });
    sideKeys.forEach(function (item) { codes.push(item[1]); });
    return codes;
  }
  function drawKeyboard(name) {
    var rows = layouts[name], board = document.getElementById('keyboard');
    board.textContent = '';
    board.dataset.layout = name;
    var max = 0;
    keyboardCodes(rows).forEach(function (code) { max = Math.max(max, presses(code) || 0); });
    rows.forEach(function (row, r) {
      var x = 0, y = r === 0 ? 0 : r + 0.25;
      row.forEach(function (item) {
        if (typeof item === 'number') { x += item; return; }
        addKey(board, item[0], item[1], x, y, item[2], 1, max);
        x += item[2] || 1;
      });
    });
    sideKeys.forEach(function (k) { addKey(board, k[0], k[1], k[2], k[3], k[4], k[5], max); });
    board.style.width = ((padX + 4) * UNIT + GAP) + 'px';
    board.style.height = (6.25 * UNIT + GAP) + 'px';
  }
  function drawMouse() {
    var mouse = document.getElementById('mouse'), buttons = [['Links', 1, 0], ['Mitte', 4, 1.25], ['Rechts', 2, 2.5]];
    var max = Math.max(presses(1), presses(2), presses(4));
    buttons.forEach(function (b) { addKey(mouse, b[0], b[1], b[2], 0, 1.25, 2, max); });
    mouse.style.width = (3.75 * UNIT + GAP) + 'px';
    mouse.style.height = (2.25 * UNIT + GAP) + 'px';
  }
  document.querySelectorAll('.layout-choice button').forEach(function (button) {
    button.addEventListener('click', function () {
      document.querySelectorAll('.layout-choice button').forEach(function (b) { b.classList.toggle('chosen', b === button); });
      drawKeyboard(button.dataset.layout);
    });
  });
  drawKeyboard('de');
  drawMouse();

  // Most used keys, the mouse buttons left out as in the summary.
  var ranked = Object.keys(data.keys).map(Number).filter(function (code) { return code > 4 && data.keys[code] > 0; })
    .sort(function (a, b) { return data.keys[b] - data.keys[a] || a - b; }).slice(0, 10);
  var list = document.getElementById('top-keys');
  ranked.forEach(function (code) {
    var item = document.createElement('li');
    item.textContent = data.key_names[code] + ': ' + data.keys[code];
    list.appendChild(item);
  });
  document.body.dataset.drawn = 'yes';
})();
