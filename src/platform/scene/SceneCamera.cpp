/*
 * Derives the window's axes from position, target and up, and moves the camera by changing those
 * fields. `orbit` and `roll` take their turning axes from `axes`, since `up` itself need be
 * neither of unit length nor at right angles to the line of sight. Zooming changes the field alone
 * and leaves the position as it is.
 */
#include "platform/scene/SceneCamera.h"

#include "platform/scene/SceneTransform.h"

namespace {
constexpr double kParallel = 1e-9;
constexpr double kDistancePerField = 2.5;
} // namespace

SceneCamera::Axes SceneCamera::axes() const
{
    const ScenePoint forward =
        position == target ? ScenePoint{0.0, 0.0, -1.0} : (target - position).normalised();
    // An up vector along the line of sight says nothing; north, then the zenith, stand in for it.
    ScenePoint right;
    for (const ScenePoint& candidate :
         {up.normalised(), ScenePoint{0.0, 1.0, 0.0}, ScenePoint{0.0, 0.0, 1.0}}) {
        // Parallel vectors have a cross product of length zero. Looking straight down with `up`
        // vertical too, the first candidate fails and north gives right = (1, 0, 0).
        right = forward.cross(candidate);
        if (right.length() > kParallel)
            break;
    }
    right = right.normalised();
    return {right, right.cross(forward), forward};
}

bool SceneCamera::looksStraightDown() const
{
    const ScenePoint forward = axes().forward;
    return forward.z < 0.0 && forward.planLength() < 1e-6;
}

void SceneCamera::setVolume(double xMin, double xMax, double yMin, double yMax, double margin, bool stretched)
{
    // An x range of 0 to 100 with margin 0.1 gives a width of 120, and below that a camera height
    // of 2.5 * 120 = 300.
    const double width = std::abs(xMax - xMin) * (1.0 + 2.0 * margin);
    const double height = std::abs(yMax - yMin) * (1.0 + 2.0 * margin);
    if (width > 0.0 || height > 0.0) {
        fieldWidth = width > 0.0 ? width : height;
        fieldHeight = height > 0.0 ? height : width;
    }
    target = {(xMin + xMax) / 2.0, (yMin + yMax) / 2.0, 0.0};
    position = target + ScenePoint{0.0, 0.0, kDistancePerField * fieldWidth};
    up = {0.0, 1.0, 0.0};
    projection = stretched ? Projection::Stretched : Projection::Orthographic;
}

void SceneCamera::moveBy(const ScenePoint& step)
{
    position = position + step;
    target = target + step;
}

void SceneCamera::zoom(double factor)
{
    if (factor <= 0.0)
        return;
    fieldWidth /= factor;
    fieldHeight /= factor;
}

void SceneCamera::orbit(double right, double upwards)
{
    const Axes before = axes();
    const SceneTransform turn =
        SceneTransform::rotation(-upwards, before.right).then(SceneTransform::rotation(right, before.up));
    position = target + turn.mapDirection(position - target);
    // The up vector turns along with the position, so an orbit can pass over the top without the
    // view flipping.
    up = turn.mapDirection(before.up);
}

void SceneCamera::roll(double degrees)
{
    const Axes before = axes();
    up = SceneTransform::rotation(degrees, before.forward).mapDirection(before.up);
}
