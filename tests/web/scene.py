"""What the game's client area should show, and where the sprites are on it.

The expected first frame is computed as the other end-to-end suites compute
it (tests/e2e/Scene.cpp): the background stretched over the whole field,
each field pixel taking the background pixel under its centre, then the
ball at the top centre and the paddle at the bottom centre over it, their
white left out.
"""
from pictures import WHITE


def under_centre(d, source, target):
    """The source pixel under the centre of target pixel d."""
    return (2 * d + 1) * source // (2 * target)


def ball_start(field, ball):
    return ((field[0] - ball.width) // 2, 0)


def paddle_start(field, paddle):
    return ((field[0] - paddle.width) // 2, field[1] - paddle.height)


def first_frame(field, background, ball, paddle):
    """Rows top first of (r, g, b), for a field of (width, height)."""
    width, height = field
    xs = [under_centre(x, background.width, width) for x in range(width)]
    frame = []
    for y in range(height):
        row = background.pixels[under_centre(y, background.height, height)]
        frame.append([row[x] for x in xs])
    for sprite, (left, top) in ((ball, ball_start(field, ball)),
                                (paddle, paddle_start(field, paddle))):
        for y in range(sprite.height):
            for x in range(sprite.width):
                c = sprite.at(x, y)
                if c != WHITE and 0 <= left + x < width and 0 <= top + y < height:
                    frame[top + y][left + x] = c
    return frame


def frame_mismatch(frame, got_rgba, scale=1, stride=None, at=(0, 0)):
    """Empty when got_rgba (bytes, 4 a pixel, rows of stride pixels) shows
    the frame at `at` with each pixel a sharp scale x scale block of exactly
    its colour, opaque; otherwise how many pixels differ and the first."""
    height = len(frame)
    width = len(frame[0]) if height else 0
    stride = stride or width * scale
    wrong = 0
    first = ""
    for y in range(height * scale):
        for x in range(width * scale):
            i = ((at[1] + y) * stride + at[0] + x) * 4
            got = tuple(got_rgba[i:i + 4])
            want = frame[y // scale][x // scale] + (255,)
            if got != want:
                if wrong == 0:
                    first = (f"pixel {x // scale},{y // scale} (at {x},{y} of the blocks) shows "
                             f"{got}, expected {want}")
                wrong += 1
    return "" if wrong == 0 else f"{wrong} pixels differ; the first: {first}"


def landing_x(previous, last, field, ball, paddle):
    """Where the ball's left edge next meets the paddle's top, from two
    sightings of its top-left corner; None until they give a clean
    direction. As tests/e2e/BallTracker.cpp: the ball runs on 45-degree
    lines and turns at the walls, so its landing does not depend on when
    it is looked at."""
    if previous is None or last is None:
        return None
    dx, dy = last[0] - previous[0], last[1] - previous[1]
    if dx == 0 or abs(dx) != abs(dy):
        return None
    sx, sy = (1 if dx > 0 else -1), (1 if dy > 0 else -1)
    return landing_from(last, (sx, sy), field, ball, paddle)


def landing_from(at, direction, field, ball, paddle):
    span = field[0] - ball.width
    landing_y = field[1] - paddle.height - ball.height
    drop = landing_y - at[1] if direction[1] > 0 else at[1] + landing_y
    period = 2 * span
    x = (at[0] + direction[0] * drop) % period
    return x if x <= span else period - x
