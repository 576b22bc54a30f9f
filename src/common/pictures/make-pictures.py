#!/usr/bin/env python3
# Draws the program's own pictures with ImageMagick: the compiled-in splash, about logo, window icon and
# toolbar pictures (this folder) and the main window background (resources/fondo.png). Run by hand after a
# change; the build only embeds the PNG files, so it does not need ImageMagick.
import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, '..', '..', '..', 'resources')
FONT = 'DejaVu-Sans-Bold'
FONT_LIGHT = 'DejaVu-Sans'
DEEP, SEA, SHELL = '#0b4f6c', '#1b7f9e', '#3fa56b'


def hexagon(cx, cy, r, rot=30):
    pts = []
    for k in range(6):
        a = math.radians(60 * k + rot)
        pts.append('%.1f,%.1f' % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return 'polygon ' + ' '.join(pts)


def shell_mark(cx, cy, r, fill, stroke):
    # A turtle shell: one hexagon ringed by six smaller ones.
    draws = ['-fill', fill, '-stroke', stroke, '-strokewidth', str(max(1, r // 12)), '-draw', hexagon(cx, cy, r * 0.42)]
    for k in range(6):
        a = math.radians(60 * k)
        draws += ['-draw', hexagon(cx + r * 0.73 * math.cos(a), cy + r * 0.73 * math.sin(a), r * 0.30)]
    return draws


def run(args):
    subprocess.run(['convert'] + args, check=True)


def out(name, folder=HERE):
    return os.path.join(folder, name)


STRIP = ['-strip', '-define', 'png:exclude-chunks=date,time']

# Splash: 800 x 394.
run(['-size', '800x394', 'gradient:%s-%s' % (DEEP, SEA)] + shell_mark(170, 197, 120, SHELL, 'white') +
    ['-fill', 'white', '-stroke', 'none', '-font', FONT, '-pointsize', '96', '-annotate', '+330+205', 'ZELVO',
     '-font', FONT_LIGHT, '-pointsize', '26', '-annotate', '+334+255', 'Sistema de Gestión Financiera',
     '-pointsize', '16', '-fill', '#cfe8f0', '-annotate', '+334+330', 'Cooperativa de ahorro y préstamo'] + STRIP +
    [out('splash.png')])

# About logo: 294 x 151 (its width sets where the about texts wrap).
run(['-size', '294x151', 'xc:white'] + shell_mark(70, 75, 62, SHELL, DEEP) +
    ['-fill', DEEP, '-stroke', 'none', '-font', FONT, '-pointsize', '44', '-annotate', '+138+88', 'ZELVO'] + STRIP +
    [out('logo.png')])

# Window icon: 48 x 48.
run(['-size', '48x48', 'xc:none'] + shell_mark(24, 24, 23, SHELL, DEEP) + STRIP + [out('icon.png')])

# Toolbar pictures, 27 x 27: a rounded tile with a sign.
TOOLS = {
    'guardar': ('#2e7d32', [('rect', '7,6 20,21'), ('fillrect', '10,6 17,11'), ('fillrect', '9,15 18,21')]),
    'actualizar': ('#1565c0', [('arc', '6,6 21,21 30,330'), ('poly', '19,4 23,10 16,10')]),
    'pdf': ('#c62828', [('text', 'PDF', 8)]),
    'csv': ('#2e7d32', [('text', 'CSV', 8)]),
    'buscar': ('#455a64', [('circle', '11,11 11,17'), ('line', '15,15 22,22')]),
    'nuevo': ('#00838f', [('line', '13.5,6 13.5,21'), ('line', '6,13.5 21,13.5')]),
    'editar': ('#ef6c00', [('line', '7,20 19,8'), ('line', '6,21 9,21')]),
    'borrar': ('#b71c1c', [('line', '8,8 19,19'), ('line', '19,8 8,19')]),
    'imprimir': ('#37474f', [('rect', '8,5 19,11'), ('fillrect', '5,11 22,18'), ('rect', '8,16 19,22')]),
    'salir': ('#6a1b9a', [('rect', '6,6 16,21'), ('line', '12,13.5 22,13.5'), ('poly', '22,13.5 18,10 18,17')]),
}
for name, (colour, shapes) in TOOLS.items():
    args = ['-size', '27x27', 'xc:none', '-fill', colour, '-stroke', 'none', '-draw', 'roundrectangle 0,0 26,26 5,5',
            '-stroke', 'white', '-strokewidth', '2', '-fill', 'none']
    for shape in shapes:
        kind = shape[0]
        if kind == 'rect':
            args += ['-draw', 'rectangle ' + shape[1]]
        elif kind == 'fillrect':
            args += ['-fill', 'white', '-draw', 'rectangle ' + shape[1], '-fill', 'none']
        elif kind == 'arc':
            args += ['-draw', 'arc ' + shape[1]]
        elif kind == 'poly':
            args += ['-fill', 'white', '-draw', 'polygon ' + shape[1], '-fill', 'none']
        elif kind == 'circle':
            args += ['-draw', 'circle ' + shape[1]]
        elif kind == 'line':
            args += ['-draw', 'line ' + shape[1]]
        elif kind == 'text':
            args += ['-stroke', 'none', '-fill', 'white', '-font', FONT, '-pointsize', str(shape[2]), '-gravity',
                     'center', '-annotate', '+0+0', shape[1], '-gravity', 'northwest', '-fill', 'none']
    run(args + STRIP + [out('tool-%s.png' % name)])

# Main window background: scaled to the client area when drawn.
marks = []
for row in range(6):
    for col in range(9):
        cx = 80 + col * 150 + (75 if row % 2 else 0)
        cy = 60 + row * 130
        marks += ['-draw', hexagon(cx, cy, 58)]
run(['-size', '1280x800', 'gradient:#f4f9fb-#d9eaf1', '-fill', 'none', '-stroke', '#c8dde6', '-strokewidth', '2'] +
    marks + shell_mark(640, 340, 150, '#e3f1e8', '#9cc9b0') +
    ['-stroke', 'none', '-fill', '#0b4f6c', '-font', FONT, '-pointsize', '110', '-gravity', 'center', '-annotate',
     '+0+230', 'ZELVO', '-fill', '#1b7f9e', '-font', FONT_LIGHT, '-pointsize', '30', '-annotate', '+0+310',
     'Sistema de Gestión Financiera'] + STRIP + [out('fondo.png', RESOURCES)])
