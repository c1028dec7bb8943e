"""Box2D's "hello world" through the module, as its manual writes it: a static ground box, a
dynamic box with a fixture definition, a ball, and a second of steps."""

import real_box2d as b2

world = b2.b2World(b2.b2Vec2(0.0, -10.0))
ground_definition = b2.b2BodyDef()
ground_definition.position.Set(0.0, -10.0)
ground = world.CreateBody(ground_definition)
assert ground is not None
ground_box = b2.b2PolygonShape()
ground_box.SetAsBox(50.0, 10.0)
ground.CreateFixture(ground_box, 0.0)

body_definition = b2.b2BodyDef()
body_definition.type = b2.b2_dynamicBody
body_definition.position = b2.b2Vec2(0.0, 4.0)
body = world.CreateBody(body_definition)
assert body is not None
dynamic_box = b2.b2PolygonShape()
dynamic_box.SetAsBox(1.0, 1.0)
fixture_definition = b2.b2FixtureDef()
fixture_definition.shape = dynamic_box
fixture_definition.density = 1.0
fixture_definition.friction = 0.3
body.CreateFixture(fixture_definition)
ball = b2.b2CircleShape()
ball.m_radius = 0.5
body.CreateFixture(ball, 2.0)

for _ in range(60):
    world.Step(1.0 / 60.0, 6, 2)
position: b2.b2Vec2 = body.GetPosition()
print(f"{position.x:.2f} {position.y:.2f} {body.GetAngle():.2f} {world.GetBodyCount()}")
