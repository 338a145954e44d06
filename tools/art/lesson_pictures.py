#!/usr/bin/env python3
"""Draws the lesson tiles' pictures: each item seen from above on its own ground, the car where it starts and the
line it drives. Writes assets/images/lessons/*.svg; run it again after changing a drawing."""
import math
import pathlib

W, H = 560, 300
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets/images/lessons"

GRASS = ("#8FD19E", "#5FB875")
ASPHALT = "#4A5566"
LINE = "#FFFFFF"
PATH = "#FFD84D"
CAR = "#FFFFFF"
STRIPE = "#2A82E4"


def svg(body, top="#9BD8A8", bottom="#62B97A"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
            f'<linearGradient id="car" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#E3EAF2"/>'
            f'<stop offset="0.5" stop-color="#FFFFFF"/><stop offset="1" stop-color="#E3EAF2"/></linearGradient></defs>'
            f'<rect width="{W}" height="{H}" fill="url(#bg)"/>{body}</svg>\n')


def car(x, y, angle=0, scale=1.0, stripe=STRIPE, lorry=False):
    """A car from above, centred at (x, y), its nose towards `angle` degrees (0 is up)."""
    if lorry:
        shape = ('<rect x="-26" y="-70" width="52" height="40" rx="8" fill="#2A6FC7"/>'
                 '<rect x="-22" y="-64" width="44" height="14" rx="4" fill="#9DC3EA"/>'
                 '<rect x="-28" y="-26" width="56" height="96" rx="4" fill="#F3A928" stroke="#C98512" stroke-width="3"/>')
    else:
        shape = ('<rect x="-24" y="-46" width="48" height="92" rx="16" fill="url(#car)" stroke="#9AA7B6" stroke-width="2"/>'
                 '<rect x="-19" y="-26" width="38" height="20" rx="6" fill="#5E7894"/>'
                 '<rect x="-18" y="20" width="36" height="14" rx="5" fill="#5E7894"/>'
                 f'<rect x="-3" y="-46" width="6" height="92" fill="{stripe}" fill-opacity="0.8"/>'
                 '<rect x="-10" y="-4" width="20" height="10" rx="2" fill="#F5A623"/>')
    return f'<g transform="translate({x} {y}) rotate({angle}) scale({scale})">{shape}</g>'


def path(points, dashed=True):
    d = "M" + " L".join(f"{px:.1f} {py:.1f}" for px, py in points)
    (x0, y0), (x1, y1) = points[-2], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    tip = (x1 + 10 * math.cos(a), y1 + 10 * math.sin(a))
    left = (x1 + 14 * math.cos(a + 2.5), y1 + 14 * math.sin(a + 2.5))
    right = (x1 + 14 * math.cos(a - 2.5), y1 + 14 * math.sin(a - 2.5))
    dash = ' stroke-dasharray="16 10"' if dashed else ""
    return (f'<path d="{d}" fill="none" stroke="{PATH}" stroke-width="7" stroke-linecap="round" '
            f'stroke-linejoin="round"{dash}/>'
            f'<path d="M{left[0]:.1f} {left[1]:.1f} L{tip[0]:.1f} {tip[1]:.1f} L{right[0]:.1f} {right[1]:.1f} Z" '
            f'fill="{PATH}"/>')


def arc(cx, cy, r, a0, a1, steps=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def rect(x, y, w, h, fill=ASPHALT, rx=0):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"/>'


def line(x0, y0, x1, y1, colour=LINE, width=5, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<path d="M{x0} {y0} L{x1} {y1}" stroke="{colour}" stroke-width="{width}"{d}/>'


def mirror(body):
    return f'<g transform="translate({W} 0) scale(-1 1)">{body}</g>'


# --- The yard ---

def garage(x=280, top=150):
    return (rect(40, 40, 480, 100) + rect(x - 50, top - 12, 100, 150) +
            line(x - 50, top, x - 50, top + 140) + line(x + 50, top, x + 50, top + 140) +
            line(x - 50, top + 140, x + 50, top + 140) + line(40, 40, 520, 40) + line(40, top - 10, x - 50, top - 10) +
            line(x + 50, top - 10, 520, top - 10))


def dao_che():
    return garage() + path([(470, 90), (360, 90), (300, 120), (280, 170), (280, 250)]) + car(470, 90, 90)


def dao_che_principle():
    body = garage() + car(280, 222, 0)
    for i, colour in enumerate(["#E5484D", "#F5A623", "#34C77B"]):
        body += line(170 + i * 12, 60, 250, 200, colour, 4, "10 8")
    return body + f'<circle cx="250" cy="200" r="9" fill="#E5484D"/>'


def side_bay(right=True, lorry=False):
    body = (rect(30, 70, 500, 170) + rect(170, 170, 220, 70, "#3F4A5A") + line(30, 70, 530, 70) +
            line(170, 170, 390, 170, LINE, 4, "14 10") + line(170, 170, 170, 240) + line(390, 170, 390, 240) +
            line(30, 240, 530, 240))
    body += path([(470, 120), (360, 120), (310, 150), (280, 205), (230, 205)])
    body += car(470, 120, -90, 0.8, lorry=True) if lorry else car(470, 120, -90)
    return body if right else mirror(body)


def slope(lorry=False):
    if lorry:
        # From the side: the cargo bed behind, the cab in front, up the ramp.
        vehicle = ('<rect x="-74" y="-46" width="92" height="34" rx="4" fill="#F3A928" stroke="#C98512" stroke-width="3"/>'
                   '<rect x="20" y="-66" width="46" height="54" rx="8" fill="#2A6FC7"/>'
                   '<rect x="38" y="-60" width="22" height="20" rx="4" fill="#9DC3EA"/>'
                   '<circle cx="-48" cy="-8" r="13" fill="#1B2430"/><circle cx="-20" cy="-8" r="13" fill="#1B2430"/>'
                   '<circle cx="44" cy="-8" r="13" fill="#1B2430"/>')
    else:
        vehicle = ('<rect x="-58" y="-40" width="116" height="30" rx="10" fill="#FFFFFF" stroke="#9AA7B6" stroke-width="2"/>'
                   '<rect x="-34" y="-60" width="62" height="24" rx="8" fill="#5E7894"/><circle cx="-36" cy="-8" r="13" fill="#1B2430"/><circle cx="36" cy="-8" r="13" fill="#1B2430"/>')
    return (f'<path d="M0 260 L150 260 L330 140 L560 140 L560 300 L0 300 Z" fill="{ASPHALT}"/>' +
            line(0, 260, 150, 260) + line(150, 260, 330, 140) + line(330, 140, 560, 140) +
            line(250, 174, 286, 204, "#F5A623", 6) +
            f'<g transform="translate(250 178) rotate(-34)">{vehicle}</g>' +
            path([(90, 236), (140, 236)]))


def curve(lorry=False):
    pts = arc(200, 150, 80, 180, 360) + arc(360, 150, 80, 180, 0)[1:]
    outer = " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)
    return (f'<path d="M{outer}" fill="none" stroke="{ASPHALT}" stroke-width="70" stroke-linecap="butt"/>' +
            f'<path d="M{outer}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-dasharray="12 10"/>' +
            path(pts[2:34]) + (car(120, 200, 0, 0.6, lorry=True) if lorry else car(120, 190, 0, 0.8)))


def right_angle(lorry=False):
    return (rect(40, 180, 300, 80) + rect(260, 30, 80, 230) + line(40, 180, 260, 180) + line(260, 180, 260, 30) +
            line(40, 260, 340, 260) + line(340, 260, 340, 30) + path([(80, 220), (250, 220), (296, 196), (300, 150), (300, 60)]) +
            (car(90, 220, 90, 0.6, lorry=True) if lorry else car(90, 220, 90)))


def tunnel(lorry=False):
    return (rect(0, 90, 560, 120) + line(0, 150, 560, 150, LINE, 4, "20 14") +
            f'<path d="M200 60 L200 240 L360 240 L360 60 Z" fill="#1B2430" fill-opacity="0.75"/>' +
            f'<path d="M200 60 L360 60" stroke="#F5A623" stroke-width="10"/><path d="M200 240 L360 240" stroke="#F5A623" stroke-width="10"/>' +
            f'<path d="M240 150 L320 120 L320 180 Z" fill="#FFF3B0" fill-opacity="0.6"/>' +
            (car(150, 150, 90, 0.7, lorry=True) if lorry else car(160, 150, 90)) +
            path([(110, 186), (420, 186)]))


def narrow_road(lorry=False):
    return (rect(40, 90, 480, 120) + line(40, 90, 520, 90) + line(40, 210, 520, 210) +
            path([(120, 180), (360, 180), (430, 150), (400, 115), (200, 115)]) +
            (car(110, 180, 90, 0.55, lorry=True) if lorry else car(110, 180, 90)))


def wu_xiang():
    body = rect(0, 0, 560, 300, "#3E6FB0")
    for i, (label, y) in enumerate([("1", 60), ("2", 120), ("3", 180), ("4", 240)]):
        body += f'<rect x="60" y="{y - 22}" width="260" height="44" rx="12" fill="#FFFFFF" fill-opacity="0.92"/>'
        body += f'<circle cx="92" cy="{y}" r="14" fill="#34C77B"/><path d="M85 {y} L91 {y + 6} L100 {y - 6}" stroke="#FFFFFF" stroke-width="4" fill="none"/>'
        body += f'<rect x="120" y="{y - 6}" width="{160 - i * 18}" height="12" rx="6" fill="#B8C4D2"/>'
    body += f'<circle cx="440" cy="150" r="84" fill="#FFFFFF"/><circle cx="440" cy="150" r="70" fill="none" stroke="#E5484D" stroke-width="10"/>'
    body += '<path d="M405 150 L432 178 L478 122" stroke="#E5484D" stroke-width="14" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
    return body


def emergency_stop():
    return (rect(0, 100, 560, 110) + line(0, 155, 560, 155, LINE, 4, "20 14") + car(360, 182, 90, 0.9, lorry=True) +
            f'<polygon points="150,70 190,140 110,140" fill="#E5484D"/><rect x="146" y="92" width="8" height="26" fill="#FFFFFF"/><rect x="146" y="124" width="8" height="8" fill="#FFFFFF"/>' +
            path([(440, 182), (520, 182)]))


def highway():
    body = rect(0, 60, 560, 190)
    for y in (123, 187):
        body += line(0, y, 560, y, LINE, 4, "24 16")
    body += line(0, 60, 560, 60, "#F5D76E", 5) + line(0, 250, 560, 250, LINE, 5)
    return body + car(200, 218, 90, 0.8, lorry=True) + path([(260, 218), (360, 218), (420, 160), (520, 155)])


def sharp_bend():
    pts = arc(280, 300, 200, 190, 350)
    d = " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)
    return (f'<path d="M{d}" fill="none" stroke="{ASPHALT}" stroke-width="90"/>' +
            f'<path d="M{d}" fill="none" stroke="#F5D76E" stroke-width="4"/>' + path(arc(280, 300, 178, 200, 320)) +
            car(100, 260, -20, 0.7, lorry=True))


def single_bridge():
    return (rect(0, 80, 560, 150) + rect(120, 110, 120, 22, "#C9D3DE", 4) + rect(320, 178, 120, 22, "#C9D3DE", 4) +
            line(120, 110, 240, 110, "#F5A623", 4) + line(320, 178, 440, 178, "#F5A623", 4) + car(70, 150, 90, 0.7, lorry=True) +
            path([(130, 121), (230, 121)], False) + path([(330, 189), (430, 189)], False))


def rain_fog():
    body = rect(0, 90, 560, 120) + line(0, 150, 560, 150, LINE, 4, "20 14") + car(220, 180, 90, 0.8, lorry=True)
    body += '<rect width="560" height="300" fill="#DCE3EC" fill-opacity="0.45"/>'
    for i in range(28):
        x, y = (i * 83) % 560, (i * 47) % 300
        body += line(x, y, x - 8, y + 22, "#FFFFFF", 3)
    return body


def pole_test():
    body = rect(60, 40, 440, 220, "#55606F")
    for x, y in [(160, 90), (280, 90), (400, 90), (160, 210), (280, 210), (400, 210)]:
        body += f'<circle cx="{x}" cy="{y}" r="12" fill="#F5D76E" stroke="#1B2430" stroke-width="3"/>'
    return body + car(220, 150, 90, 0.7, lorry=True) + path([(290, 150), (340, 150), (360, 120), (340, 100)])


def narrow_gate():
    body = rect(0, 90, 560, 120)
    for x in (160, 300, 440):
        body += rect(x - 6, 90, 12, 34, "#E5484D") + rect(x - 6, 176, 12, 34, "#E5484D")
    return body + car(70, 150, 90, 0.7, lorry=True) + path([(130, 150), (520, 150)])


# --- Basic practice: bays in a car park ---

def back_parking(right=True):
    body = rect(0, 40, 560, 110)
    for x in range(150, 430, 90):
        body += line(x, 150, x, 280) + line(x, 150, x + 90, 150)
    body += line(420, 150, 420, 280) + car(285, 240, 0) + path([(470, 95), (340, 95), (290, 130), (285, 200)])
    return body if right else mirror(body)


def oblique_parking(right=True):
    body = rect(0, 40, 560, 110)
    for i in range(4):
        x = 140 + i * 90
        body += line(x, 150, x - 60, 270)
    body += f'<g transform="translate(265 220) rotate(-27)">{car(0, 0, 0)}</g>' + path([(470, 95), (330, 100), (280, 160)])
    return body if right else mirror(body)


# --- The road ---

def road(extra="", centre=True):
    body = rect(0, 70, 560, 170) + line(0, 70, 560, 70, LINE, 5) + line(0, 240, 560, 240, LINE, 5)
    if centre:
        body += line(0, 155, 560, 155, "#F5D76E", 5)
    return body + extra


def lanes():
    return (rect(0, 40, 560, 230) + line(0, 40, 560, 40, LINE, 5) + line(0, 270, 560, 270, LINE, 5) +
            line(0, 117, 560, 117, LINE, 4, "24 16") + line(0, 193, 560, 193, LINE, 4, "24 16"))


def junction():
    return (rect(0, 90, 560, 130) + rect(210, 0, 140, 300) + line(0, 90, 210, 90) + line(350, 90, 560, 90) +
            line(0, 220, 210, 220) + line(350, 220, 560, 220) + line(210, 0, 210, 90) + line(350, 0, 350, 90) +
            line(210, 220, 210, 300) + line(350, 220, 350, 300) + line(280, 220, 280, 300, "#F5D76E", 4) +
            line(210, 225, 280, 225, LINE, 6))


def prepare():
    return (rect(0, 150, 560, 150) + line(0, 150, 560, 150) + car(280, 225, 90, 1.2) +
            f'<circle cx="230" cy="100" r="30" fill="#FFFFFF"/><path d="M215 100 L226 112 L246 88" stroke="#34C77B" stroke-width="7" fill="none" stroke-linecap="round"/>' +
            f'<circle cx="330" cy="100" r="30" fill="#FFFFFF"/><path d="M315 100 L345 100 M330 85 L330 115" stroke="#2A82E4" stroke-width="7" stroke-linecap="round"/>')


def light_simulate():
    body = rect(0, 0, 560, 300, "#1D2A45") + rect(0, 150, 560, 150, "#2A3447")
    body += '<path d="M230 190 L560 120 L560 280 Z" fill="#FFF3B0" fill-opacity="0.35"/>'
    body += car(200, 200, 90, 1.1) + '<circle cx="460" cy="60" r="24" fill="#F5F0D0"/>'
    return body


def start_to_go():
    return road(car(120, 198, 90) + path([(180, 198), (300, 198), (360, 180), (500, 180)]))


def straight():
    return road(car(100, 198, 90) + path([(160, 198), (520, 198)], False))


def gear():
    body = road(car(100, 198, 90) + path([(160, 198), (520, 198)]))
    for i, g in enumerate(["1", "2", "3"]):
        body += f'<circle cx="{230 + i * 90}" cy="112" r="24" fill="#FFFFFF"/><rect x="{224 + i * 90}" y="{98}" width="12" height="28" rx="4" fill="#2A82E4"/>'
    return body


def change_lane():
    return lanes() + car(110, 231, 90) + path([(170, 231), (260, 231), (330, 155), (500, 155)])


def pull_over():
    return road(car(120, 198, 90) + path([(180, 198), (320, 198), (400, 222), (480, 222)]))


def cross_straight():
    return junction() + car(140, 185, 90) + path([(200, 185), (520, 185)])


def turn_left():
    return junction() + car(315, 275, 0) + path([(315, 215), (315, 175), (290, 140), (230, 125), (20, 125)])


def turn_right():
    return junction() + car(315, 275, 0) + path([(315, 215), (340, 195), (380, 190), (540, 190)])


def crosswalk():
    body = road()
    for y in range(80, 240, 24):
        body += rect(330, y, 70, 14, "#FFFFFF")
    return body + car(150, 198, 90) + path([(210, 198), (300, 198)])


def school():
    return (road() + f'<polygon points="420,30 470,110 370,110" fill="#F5D76E" stroke="#1B2430" stroke-width="4"/>' +
            '<circle cx="410" cy="70" r="8" fill="#1B2430"/><circle cx="432" cy="76" r="7" fill="#1B2430"/>' +
            car(150, 198, 90) + path([(210, 198), (330, 198)]))


def bus_station():
    return (road(rect(320, 240, 160, 30, "#C9D3DE") + rect(330, 244, 140, 22, "#2A82E4", 6)) + car(150, 198, 90) +
            path([(210, 198), (300, 198), (380, 198)]))


def meeting():
    return road(car(130, 198, 90) + car(430, 112, -90, 1.0, "#E5484D") + path([(190, 205), (330, 212)]))


def overtake():
    return road(car(110, 198, 90) + car(300, 198, 90, 1.0, "#34C77B") + path([(170, 198), (220, 140), (360, 125), (430, 190)]))


def turn_around():
    return road(car(130, 198, 90) + path([(190, 198), (370, 198), (430, 160), (390, 112), (220, 112)]))


def k3_exam():
    body = rect(0, 0, 560, 300, "#2E7D5B")
    pts = [(60, 250), (60, 60), (300, 60), (300, 170), (500, 170), (500, 250), (60, 250)]
    d = " L".join(f"{x} {y}" for x, y in pts)
    body += f'<path d="M{d}" fill="none" stroke="{ASPHALT}" stroke-width="36" stroke-linejoin="round"/>'
    body += f'<path d="M{d}" fill="none" stroke="{PATH}" stroke-width="5" stroke-dasharray="14 10"/>'
    for x, y in [(60, 60), (300, 60), (300, 170), (500, 250)]:
        body += f'<circle cx="{x}" cy="{y}" r="13" fill="#FFFFFF" stroke="#2A82E4" stroke-width="5"/>'
    return body + car(60, 180, 0, 0.6)


def roundabout():
    body = rect(0, 0, 560, 300, "#62B97A") + rect(0, 120, 560, 70) + rect(245, 0, 70, 300)
    body += f'<circle cx="280" cy="155" r="110" fill="{ASPHALT}"/><circle cx="280" cy="155" r="50" fill="#8FD19E" stroke="#FFFFFF" stroke-width="5"/>'
    body += '<circle cx="280" cy="155" r="80" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-dasharray="14 10"/>'
    body += car(380, 120, 200, 0.55, "#E5484D") + car(190, 200, 20, 0.55, "#34C77B")
    return body + path(arc(280, 155, 66, 100, -120)) + car(280, 275, 0, 0.6)


def to_be_continued():
    body = rect(0, 0, W, 420, "#DCE6F2")
    for i in range(3):
        body += f'<circle cx="{220 + i * 60}" cy="200" r="18" fill="#2A82E4" fill-opacity="{0.4 + i * 0.25}"/>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="420" viewBox="0 0 {W} 420">'
            f'<rect width="{W}" height="420" fill="#EEF3F9"/>{body}</svg>\n')


PICTURES = {
    "DaoChe": dao_che(), "CheFang": side_bay(), "PoDao": slope(), "QuXian": curve(), "ZhiJiao": right_angle(),
    "TunnelDriving": tunnel(), "NarrowRoad": narrow_road(), "DaoChePrinciple": dao_che_principle(),
    "WuXiang": wu_xiang(), "EmergencyStop": emergency_stop(), "Highway": highway(), "SharpBend": sharp_bend(),
    "SingleSideBridge": single_bridge(), "RainFog": rain_fog(), "PoleTest": pole_test(), "NarrowGate": narrow_gate(),
    "BackParkingRight": back_parking(True), "BackParkingLeft": back_parking(False),
    "SideParkingRight": side_bay(True), "SideParkingLeft": side_bay(False),
    "Xie60ParkingRight": oblique_parking(True), "Xie60ParkingLeft": oblique_parking(False),
    "PrepareDrive": prepare(), "LightSimulate": light_simulate(), "StartToGo": start_to_go(),
    "StraightDriving": straight(), "GearUpDown": gear(), "ChangeLanes": change_lane(), "PullOver": pull_over(),
    "IntersectionStraight": cross_straight(), "StreetTurnLeft": turn_left(), "StreetTurnRight": turn_right(),
    "CrossWalk": crosswalk(), "SchoolArea": school(), "BusStation": bus_station(), "MeetingCar": meeting(),
    "Overtake": overtake(), "TurnAround": turn_around(), "K3Exam": k3_exam(), "RoundAbout": roundabout(),
    # The lorry's own pictures of the items it shares with the saloon.
    "CheFang_B2": side_bay(lorry=True), "PoDao_B2": slope(lorry=True), "QuXian_B2": curve(lorry=True),
    "ZhiJiao_B2": right_angle(lorry=True), "TunnelDriving_B2": tunnel(lorry=True),
    "NarrowRoad_B2": narrow_road(lorry=True),
}

if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for name, body in PICTURES.items():
        (OUT / f"{name}.svg").write_text(svg(body), encoding="utf-8")
    (OUT / "to_be_continued.svg").write_text(to_be_continued(), encoding="utf-8")
    print(f"{len(PICTURES) + 1} pictures in {OUT}")
