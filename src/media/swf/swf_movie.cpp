// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "swf_movie.h"

#include <algorithm>

namespace Swf {

QColor ColorTransform::Apply(const QColor &color) const
{
    if (IsIdentity())
        return color;
    const int in[4] = {color.red(), color.green(), color.blue(), color.alpha()};
    int out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = int(std::clamp<qint64>(qint64(in[i]) * mul[i] / 256 + add[i], 0, 255));
    return QColor(out[0], out[1], out[2], out[3]);
}

ColorTransform ColorTransform::Then(const ColorTransform &outer) const
{
    // Kept within a range where the products of deep nesting cannot overflow.
    constexpr qint64 kLimit = 1 << 20;
    ColorTransform result;
    for (int i = 0; i < 4; ++i) {
        result.mul[i] = int(std::clamp<qint64>(qint64(mul[i]) * outer.mul[i] / 256, -kLimit, kLimit));
        result.add[i] = int(std::clamp<qint64>(qint64(add[i]) * outer.mul[i] / 256 + outer.add[i], -kLimit, kLimit));
    }
    return result;
}

bool ColorTransform::IsIdentity() const
{
    return mul == std::array<int, 4>{256, 256, 256, 256} && add == std::array<int, 4>{0, 0, 0, 0};
}

} // namespace Swf
